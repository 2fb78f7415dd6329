// k720: the desktop window.
#include "app/app_main.h"

int main(int argc, char** argv) {
  return k720::app::AppMain(argc, argv);
}

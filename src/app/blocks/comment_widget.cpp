/*
 * Edits the default comment and the flag for comments on service cash operations. Both live in a
 * record that is held by reference, so it must outlive the widget; Load() fills the controls from
 * it and Store() writes them back.
 */
#include "app/blocks/comment_widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/blocks/block_texts.h"
#include "app/blocks/widget_helpers.h"
#include "app/qt_text.h"
#include "settings/comment_block.h"

namespace k720::app {

CommentWidget::CommentWidget(settings::OtherRecord& rcptother, QWidget* parent)
    : BlockFrame("gre_comment", "cb_comment", "gr_comminout", Q(btxt::kComment), parent),
      rec_(rcptother) {
  using namespace blocks;
  QWidget* in = inner();
  defcomment =
      Edit("defcomment", nullptr, in, static_cast<int>(settings::CommentBlock::kMaxComment));
  cb_enblcominout = Check("cb_enblcominout", btxt::kCommentInOut, nullptr, in);
  auto* g = new QGridLayout(in);
  g->addWidget(Label(btxt::kDefComment, in), 0, 0);
  g->addWidget(defcomment, 1, 0);
  g->addWidget(cb_enblcominout, 2, 0);
}

void CommentWidget::Load() {
  defcomment->setText(FromCp(rec_.defcomment));
  cb_enblcominout->setChecked(blocks::On(rec_.enblcominout));
}

// Writes just these two fields, so the rest of the record stays as it was.
void CommentWidget::Store() {
  rec_.defcomment = ToCp(defcomment->text());
  rec_.enblcominout = blocks::FlagOf(cb_enblcominout);
}

}  // namespace k720::app

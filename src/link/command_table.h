#pragma once
// The command language's 83 names in their dispatch order, each with the way
// it runs. The command sets install their handlers under these names.
#include <string_view>

namespace k720::link {

struct CmdContext;
using CmdHandler = void (*)(CmdContext&);

enum class CommandKind {
  kGated,          // the gate first: the port open (else 305), the link idle (else 308)
  kLocal,          // runs at once; the reply carries no prefix
  kLocalPrefixed,  // runs at once; the reply carries the prefix as a gated one does
  kUnsupported,    // a known name the register family never supported: 300
};

struct CommandRow {
  std::string_view name;
  CommandKind kind;
};

inline constexpr int kCommandCount = 83;

namespace command_table {
constexpr CommandKind G = CommandKind::kGated;
constexpr CommandKind L = CommandKind::kLocal;
constexpr CommandKind P = CommandKind::kLocalPrefixed;
constexpr CommandKind U = CommandKind::kUnsupported;
}  // namespace command_table

// Row n is dispatch number n; row 0 stands for an unknown name.
// clang-format off
inline constexpr CommandRow kCommandNames[kCommandCount + 1] = {
    {"", command_table::U},
    {"open_port", command_table::L},           {"close_port", command_table::L},
    {"Sale_PLU", command_table::G},            {"get_header", command_table::G},
    {"pay", command_table::G},                 {"discount_surcharge", command_table::G},
    {"cancel_receipt", command_table::G},      {"comment", command_table::G},
    {"clear_report", command_table::G},        {"set_taxes", command_table::G},
    {"print_settings", command_table::G},      {"Execute_fiscal_memory_report", command_table::G},
    {"Get_cashbox_sum", command_table::G},     {"set_header", command_table::G},
    {"show_error_flags", command_table::L},    {"get_report", command_table::G},
    {"set_cashiers_number", command_table::G}, {"get_taxes", command_table::G},
    {"get_ej", command_table::G},              {"show_subtotal", command_table::G},
    {"get_status", command_table::G},          {"port_open", command_table::L},
    {"zero_all_reports", command_table::G},    {"Cancel_Command", command_table::G},
    {"wof", command_table::L},                 {"empty_cmd", command_table::L},
    {"add_plu", command_table::G},             {"Get_FM_status", command_table::G},
    {"del_plu", command_table::G},             {"get_dev_id", command_table::G},
    {"last_event", command_table::L},          {"get_plus", command_table::G},
    {"get_last_receipt_number", command_table::G}, {"restart", command_table::G},
    {"reset_ecr_error", command_table::G},     {"execute_file", command_table::P},
    {"get_last_error", command_table::L},      {"get_serial_num", command_table::G},
    {"in_out", command_table::G},              {"Get_date_time", command_table::G},
    {"set_time", command_table::G},            {"get_soft_version", command_table::G},
    {"get_lib_version", command_table::P},     {"set_dir", command_table::P},
    {"get_dir", command_table::P},             {"change_qty", command_table::G},
    {"Get_PLU_info", command_table::G},        {"get_flash", command_table::G},
    {"x3byone", command_table::U},             {"open_receipt", command_table::G},
    {"Execute_report", command_table::G},      {"Cashier_registration", command_table::G},
    {"Open_cashbox", command_table::G},        {"emptycmd", command_table::U},
    {"read_table", command_table::G},          {"write_table", command_table::G},
    {"print_receipt_copy", command_table::G},  {"set_date", command_table::G},
    {"reconnect", command_table::L},           {"get_KSEF", command_table::G},
    {"read_fm_table", command_table::G},       {"paper_feed", command_table::G},
    {"print_empty_receipt", command_table::G}, {"indicate", command_table::G},
    {"Execute_X_report", command_table::G},    {"Execute_Z_report", command_table::G},
    {"Fiscal_control", command_table::U},      {"get_sys_monitor", command_table::G},
    {"paper_cut", command_table::G},           {"printer_char_table", command_table::G},
    {"get_KSEF_status", command_table::G},     {"get_date_time_Sep", command_table::G},
    {"write_PLU", command_table::G},           {"write_PLU_fbin", command_table::U},
    {"add_renew_complex", command_table::G},   {"get_complex_info", command_table::G},
    {"del_complex", command_table::G},         {"print_qrcode", command_table::G},
    {"put_z1rep_info", command_table::G},      {"get_z1rep_info", command_table::G},
    {"getext_z1rep_info", command_table::G},   {"mk_pers", command_table::G},
    {"set_readtimeouts", command_table::G},
};
// clang-format on

// The dispatch number of a name spelt as the table spells it. Evaluated while
// compiling: a name the table lacks makes the call site fail to compile.
consteval int CommandId(std::string_view name) {
  for (int i = 1; i <= kCommandCount; ++i)
    if (kCommandNames[i].name == name) return i;
  throw "no command of that name";
}

}  // namespace k720::link

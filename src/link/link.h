#pragma once
// The one link to the register: the port, the frame buffers and the exchange.
// There is one Link for the life of a program. Ordinary exchanges run on one
// thread at a time; a transfer on a worker owns the buffers while LinkIdle is
// off (ExecCmd answers 308 meanwhile).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "base/feedback.h"
#include "link/frame.h"
#include "link/model_traits.h"
#include "link/packet_scanner.h"
#include "link/port_settings.h"
#include "link/serial_port.h"

namespace k720 {

class Link {
 public:
  Link(SerialPort& port, Feedback& feedback);
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  SerialPort& port() { return port_; }
  Feedback& feedback() { return feedback_; }

  // --- state ---
  PortSettings settings;
  std::atomic<bool> PortOpen{false};
  std::atomic<bool> LinkIdle{true};
  int ModelType = 0;
  std::string ModelName;
  int SavedTotalTimeout = 0;
  int SavedInterTimeout = 0;
  std::atomic<int> LastError{0};
  int MaxGoods = 5120;  // goods records the connected register holds

  // --- exchange buffers and switches ---
  std::string TxBuffer;      // the built frame
  std::string ReplyData;     // payload of all packets of the last exchange
  std::string ReplyText;     // the reply being built by the interpreter
  std::string TransferFile;  // receives ReplyData unless NoReplyFile
  std::string CurrentFile;   // set by a transfer when it writes its file
  bool NoReplyFile = false;
  bool KeepReplyData = false;
  bool ReplyOk = false;
  bool TransferNoFile = false;  // the transfer exchange's own no-file flag

  // Every exchange ends, whatever a register sends: past any of these the
  // exchange is a port failure (301) and the log names the bound. The README
  // gives the figures and why.
  struct Limits {
    size_t reply_bytes = size_t{16} << 20;  // payload of one reply
    size_t reply_packets = 131072;          // packets of one reply
    size_t noise_bytes = 512;               // received bytes that form no packet
    std::chrono::milliseconds syn_wait = std::chrono::hours(2);  // all SYN waits of one exchange
  };
  Limits limits;
  // The register's moment after each frame, types 1-6 and 9-11 (byte-exact
  // tests over the scripted port set it to 0).
  int write_pause_ms = 50;

  // --- port ---
  bool OpenPort();
  bool SetPortParams();
  void ClosePort();
  bool SetReadTimeouts(int total_ms, int inter_ms);
  bool RestoreReadTimeouts();

  // --- frames and exchanges ---
  // Builds the frame of the data for the current ModelType; false (and an
  // empty buffer) when the type has no frame family.
  bool BuildFrame(std::string_view data);
  bool BuildFrameFor(FrameFamily family, std::string_view data);
  // One command exchange. With the ModelType outside 1..11 nothing is sent
  // and the result is 315.
  int Exchange();
  // The window's exchange for long transfers: progress in status panel 1, the
  // buffered receiver for all long types, and a port failure disconnects.
  int TransferExchange();

  // --- model ---
  // Asks the register who it is (probe, then "V0" in the family it showed).
  bool IdentifyModel(std::string& text);
  int LookupModel(std::string_view name);

  // --- workers ---
  // Runs fn on a thread of its own that nobody joins; WaitWorkers() waits
  // until every started worker has finished.
  void StartWorker(std::function<void()> fn);
  void WaitWorkers();
  int RunningWorkers() const;

  // A transfer holds the link from its start to its end, so LinkIdle stays
  // off between its exchanges and after a port failure. ClaimTransfer (on the
  // thread that starts it) fails when the link is busy; ReleaseTransfer ends it.
  bool ClaimTransfer();
  void ReleaseTransfer();

 private:
  struct Run {
    FrameFamily family;
    ReceiverKind receiver;
    NoDataMarker no_data;
    bool answers_at_once;
    bool names_reply_file;
    bool transfer;          // TransferExchange's reactions
    bool close_on_failure;  // identification keeps the port open
  };
  using Clock = std::chrono::steady_clock;
  int DoExchange(const Run& run);
  bool WriteAll(const std::string& bytes);
  // Drops what waits before a command frame goes out; false when the port fails.
  bool DiscardWaiting();
  void PortFailure(const Run& run, bool& failed);
  bool ReceivePlain(const Run& run, bool& failed);
  bool ReceiveBuffered(const Run& run, bool& failed);
  // Reads the probe's answer to its end; true when anything arrived.
  bool ReadProbeAnswer();
  // The bounds of Limits: false (logged, a port failure) when one is passed.
  bool WithinBounds(const Run& run, bool& failed, size_t noise);
  void StartBudget();
  void SynSeen();
  void SynOver();
  Clock::duration SynSpent() const;
  void Progress(const Run& run, bool syn);
  // LinkIdle back on unless a transfer holds the link.
  void MarkIdle();

  SerialPort& port_;
  Feedback& feedback_;
  PacketScanner scanner_;  // the buffered receiver's bytes not taken yet
  // What the running exchange has used of its Limits.
  size_t reply_packets_ = 0;
  Clock::duration syn_spent_{};
  Clock::time_point syn_since_{};
  bool in_syn_ = false;
  int packet_counter_ = 0;
  bool syn_marker_ = false;

  std::mutex idle_mutex_;  // guards held_ together with LinkIdle's changes
  bool held_ = false;

  mutable std::mutex workers_mutex_;
  std::condition_variable workers_cv_;
  int workers_ = 0;
};

}  // namespace k720

#pragma once
// The one link to the register: the port, the frames and the exchange.
// There is one Link for the life of a program. Command lines run one at a
// time: on the CLI's thread, or on the window's link runner while the window
// waits for it (the window's own thread touches the link only between them).
// "The command thread" below means whichever of these runs now. A transfer on
// a worker holds the link from its start to its end; ExecCmd answers 308 meanwhile.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "base/feedback.h"
#include "link/exchange.h"
#include "link/frame.h"
#include "link/model_traits.h"
#include "link/packet_scanner.h"
#include "link/port_settings.h"
#include "link/serial_port.h"

namespace k720::link {

// Who may use the link.
enum class LinkState {
  kClosed,          // no port; nothing running
  kIdle,            // the port is open; nothing running
  kBusy,            // an ordinary exchange is running
  kHeldByTransfer,  // a transfer holds the link (its port may have failed meanwhile)
};

class Link {
 public:
  Link(SerialPort& port, base::Feedback& feedback);
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  SerialPort& port() { return port_; }
  base::Feedback& feedback() { return feedback_; }

  // --- shared state: who writes it, and what guards it ---

  // Written by the command thread (open_port, port_open, the window's
  // connect); read by every exchange, a transfer's worker too. No lock: never
  // written while a transfer holds the link (open_port and the rest refuse then).
  PortSettings settings;
  // Written by the command thread (identification, wof, the window's model
  // choice) while no transfer runs. A transfer reads the model it started with
  // (ExchangeRequest::model), never this.
  int ModelType = 0;
  // The command thread only; cleared on close. A worker's port failure leaves
  // it to the window's disconnect.
  std::string ModelName;
  // Set at open, by the command thread; read by identification and the blocks.
  int SavedTotalTimeout = 0;
  int SavedInterTimeout = 0;
  // Written by whoever ran the last operation (a worker too, hence atomic);
  // read right after one's own call, on the same thread.
  std::atomic<int> LastError{0};
  // Goods records the connected register holds: open_port, the command thread.
  int MaxGoods = 5120;

  // The row of the model table of ModelType.
  [[nodiscard]] const ModelTraits& traits() const { return TraitsOf(ModelType); }

  [[nodiscard]] LinkState state() const;
  // Read-only views of state() for the many callers that ask one question.
  class StateFlag {
   public:
    StateFlag(const Link& link, bool (*ask)(const Link&)) : link_(link), ask_(ask) {}
    operator bool() const { return ask_(link_); }

   private:
    const Link& link_;
    bool (*ask_)(const Link&);
  };
  // The port is open (also under a transfer, until its port fails).
  const StateFlag PortOpen{*this, [](const Link& l) { return l.port_open_.load(); }};
  // No exchange runs and no transfer holds the link.
  const StateFlag LinkIdle{*this, [](const Link& l) { return l.activity_.load() == kFree; }};

  // Every exchange ends, whatever a register sends: past any of these the
  // exchange is a port failure (301) and the log names the bound. The README
  // gives the figures and why. Set before the first exchange (tests, benches).
  struct Limits {
    size_t reply_bytes = size_t{16} << 20;  // payload of one reply
    size_t reply_packets = 131072;          // packets of one reply
    size_t noise_bytes = 512;               // received bytes that form no packet
    std::chrono::milliseconds syn_wait = std::chrono::hours(2);  // all SYN waits of one exchange
  };
  Limits limits;
  // The register's moment after each frame, for the models that need one
  // (byte-exact tests over the scripted port set it to 0). Set before use.
  int write_pause_ms = 50;

  // --- port ---
  [[nodiscard]] bool OpenPort();
  [[nodiscard]] bool SetPortParams();
  void ClosePort();
  [[nodiscard]] bool SetReadTimeouts(int total_ms, int inter_ms);
  [[nodiscard]] bool RestoreReadTimeouts();

  // --- frames and exchanges ---
  // The frame of `data` for the current ModelType; empty when the type has
  // no frame family.
  [[nodiscard]] std::string BuildFrame(std::string_view data) const;
  // One exchange: builds the frame, sends it, receives the reply, writes the
  // reply file. With no model nothing is sent and the code is 315 (305 with
  // the port closed). The code is left in LastError as well.
  [[nodiscard]] ExchangeResult Exchange(const ExchangeRequest& request);

  // --- model ---
  // Asks the register who it is (probe, then "V0" in the family it showed).
  [[nodiscard]] bool IdentifyModel(std::string& text);
  // Sets ModelType and ModelName from the table; the type, 0 for none.
  int LookupModel(std::string_view name);

  // --- workers ---
  // Runs fn on a thread of its own that nobody joins; WaitWorkers() waits
  // until every started worker has finished.
  void StartWorker(std::function<void()> fn);
  void WaitWorkers();
  [[nodiscard]] int RunningWorkers() const;

  // A transfer holds the link from its start to its end, so LinkIdle stays
  // off between its exchanges and after a port failure. ClaimTransfer (on the
  // thread that starts it) fails when the link is busy; ReleaseTransfer ends it.
  [[nodiscard]] bool ClaimTransfer();
  void ReleaseTransfer();

 private:
  enum Activity { kFree, kExchanging, kTransfer };
  struct Run {
    FrameFamily family;
    ReceiverKind receiver;
    NoDataMarker no_data;
    bool answers_at_once;
    bool progress;          // a transfer's reactions
    bool close_on_failure;  // identification keeps the port open
    const ExchangeRequest::PacketProgress* on_packet;  // a transfer's, or null
  };
  using Clock = std::chrono::steady_clock;
  // Sends `frame` and receives the reply; the payload collects in `payload`.
  int DoExchange(const Run& run, const std::string& frame, std::string& payload);
  bool WriteAll(const std::string& bytes);
  // Drops what waits before a command frame goes out; false when the port fails.
  bool DiscardWaiting();
  // Closes the port as the run says; the code to end the exchange with (301).
  int PortFailure(const Run& run, std::string& payload);
  // The receivers: kOk once a reply is whole, else the code that ends the exchange.
  int ReceivePlain(const Run& run, std::string& payload);
  int ReceiveBuffered(const Run& run, std::string& payload);
  // Reads the probe's answer to its end; true when anything arrived.
  bool ReadProbeAnswer();
  // The bounds of Limits: false (logged) when one is passed.
  bool WithinBounds(const std::string& payload, size_t noise);
  void StartBudget();
  void SynSeen();
  void SynOver();
  Clock::duration SynSpent() const;
  void Progress(const Run& run, bool syn, size_t payload_size);

  SerialPort& port_;
  base::Feedback& feedback_;

  // The port is open. Written by the thread that holds the link (open, close,
  // a port failure, a worker's too); read anywhere, hence atomic.
  std::atomic<bool> port_open_{false};
  // What runs: an ordinary exchange (on the thread that started it) or a
  // transfer (from ClaimTransfer to ReleaseTransfer). Changed with
  // compare-and-swap, so a transfer and an exchange never both take the link.
  std::atomic<Activity> activity_{kFree};

  // The rest belongs to the running exchange, on the thread that runs it (the
  // command thread, or the worker while a transfer holds the link).
  PacketScanner scanner_;  // the buffered receiver's bytes not taken yet
  size_t reply_packets_ = 0;
  Clock::duration syn_spent_{};
  Clock::time_point syn_since_{};
  bool in_syn_ = false;
  int packet_counter_ = 0;
  bool syn_marker_ = false;

  mutable std::mutex workers_mutex_;  // guards workers_
  std::condition_variable workers_cv_;
  int workers_ = 0;
};

}  // namespace k720::link

#pragma once
// Bulk work on the link: packet-list sends and single requests whose reply
// lands in a file, on the calling thread or on a worker thread.
//
// A transfer holds the link from its start to its end (Link::ClaimTransfer):
// ExecCmd answers 308 meanwhile, between the packets of a list too. Starting a
// transfer copies what it sends, so the window may go on using its own lists.
// Its log lines and status texts go through Feedback, which hands them to the
// window's thread; a worker never asks a question.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/link.h"

namespace k720::link {

class Transfer {
 public:
  // How a packet-list send ended.
  struct ListResult {
    int sent = 0;              // number of the last packet sent
    int refused = 0;           // packets the register refused (each logged)
    int last_error = 0;        // the last non-zero exchange result, 0 for none
    bool port_failed = false;  // the port died; the rest of the list stayed unsent
    bool cancelled = false;    // stopped by ListOptions::cancel before packet next + 1
    // Index (from 0) of the first packet the register did not answer: where a
    // continued list starts. A refused packet was answered; the packet in
    // flight when the port died was not.
    size_t next = 0;
    int lead_error = 0;  // the lead frame's result when it failed (nothing else sent)
  };
  // One packet of a list has been answered (or its exchange failed).
  struct PacketDone {
    size_t index = 0;  // from 0, in the whole list
    size_t total = 0;  // packets of the whole list
    int result = 0;    // the exchange's result
  };
  // How a packet-list send runs beyond the plain form.
  struct ListOptions {
    size_t first = 0;  // index of the first packet sent (a continued list)
    // Sent as a transfer's exchange before the first packet (the base write's
    // position frame); when it fails nothing else is sent.
    std::string lead;
    // Set from any thread: the list stops before its next packet.
    std::shared_ptr<std::atomic<bool>> cancel;
    // On the thread of the send, after each packet.
    std::function<void(const PacketDone&)> on_packet;
  };
  // One request whose reply payload lands in a file.
  struct FetchJob {
    std::string data;         // command code and arguments
    std::string file;         // cp1251 name; empty: no file is written
    bool keep_reply = false;  // the payload comes back in the result
    bool remove_old = false;  // delete the file first, so a failed read leaves none
  };
  // On the thread of a fetch after each reply packet: packets and payload
  // bytes received so far.
  using FetchProgress = std::function<void(int packets, size_t bytes)>;
  // Called on the worker once the link is idle again; window work must be
  // handed to the window's thread.
  using ListDone = std::function<void(const ListResult&)>;
  using Done = std::function<void(const ExchangeResult&)>;

  explicit Transfer(Link& link) : link_(link) {}

  // --- the packet list of a bulk send ---
  // The operation prefix put in front of every packet ("30", "32" 00, "33", "58").
  std::string CommandBuffer;
  std::vector<std::string> PacketList;
  // Receives the reply payloads of the list (each reply replaces it); empty: none.
  std::string TransferFile;

  // Sends CommandBuffer + each packet as a transfer's exchange on the calling
  // thread. A refused packet is logged and the list goes on; a port failure
  // ends it. With the link busy nothing is sent and last_error is 308.
  ListResult SendPacketList();
  ListResult SendPacketList(const ListOptions& options);
  // The same on a worker; false (nothing started) when the link is busy.
  bool StartPacketList(ListDone done = {});
  bool StartPacketList(ListOptions options, ListDone done);

  // One request as a transfer's exchange; its result (code 308 when busy).
  [[nodiscard]] ExchangeResult Fetch(const FetchJob& job, FetchProgress progress = {});
  bool StartFetch(FetchJob job, Done done = {}, FetchProgress progress = {});

  // Zeroes every report ("71" 04) on a worker; a refusal shows the error window.
  bool StartZeroAll(Done done = {});

 private:
  struct ListJob {
    std::string prefix;
    std::vector<std::string> packets;
    std::string file;
    ListOptions options;
  };
  // The bodies run with the link already claimed and never touch a Transfer,
  // which may be gone by the time a worker runs. They speak to `model`, the
  // model of the transfer's start.
  static ListResult RunList(Link& link, const ModelTraits& model, const ListJob& job);
  static ExchangeResult RunFetch(Link& link, const ModelTraits& model, const FetchJob& job,
                                 const FetchProgress& progress = {});
  static ExchangeResult RunZeroAll(Link& link, const ModelTraits& model);

  Link& link_;
};

}  // namespace k720::link

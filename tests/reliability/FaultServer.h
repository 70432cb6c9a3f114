#pragma once
// A content bucket on loopback HTTP that serves the files of a folder, or answers every GET with
// one fault: no server at all (the port refuses), 404, 500, bytes that mean nothing, a body cut
// short, a body that stops half way and goes silent, a body that trickles past any total time
// limit, a picture that does not decode, and a small gzip body that expands without end.
// HEAD requests (the storage layer's existence check) are answered truly except when refused.
// Text lists (.txt, .xml, .json) that name a file of the folder by a file:// address (of the
// folder, or of the one it was copied from) name it on this server instead, so that what they
// point at is served (and faulted) here too.
#include <httplib.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace reliabtest {

enum class Fault {
    None,
    Refused,
    NotFound,
    ServerError,
    Garbage,
    Truncated,
    Stalled,
    SlowPastTimeout,
    BadPicture,
    Bomb
};
// The fault's name in a driver script's "fault NAME" and in test traces: none, refused,
// not-found, server-error, garbage, truncated, stalled, slow, bad-picture, bomb.
const char* FaultName(Fault f);
// The fault of that name; false for a name that is none of them.
bool FaultNamed(const std::string& name, Fault* fault);
inline constexpr Fault kAllFaults[] = {
    Fault::Refused, Fault::NotFound,        Fault::ServerError, Fault::Garbage, Fault::Truncated,
    Fault::Stalled, Fault::SlowPastTimeout, Fault::BadPicture,  Fault::Bomb};

class FaultServer {
  public:
    explicit FaultServer(std::string folder);
    ~FaultServer();
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Refused closes the port; any other answer opens it again (same address).
    void Set(Fault fault);
    // The fault only for GETs under that folder of the bucket ("SONGS/"), the rest served
    // truly; a refused port refuses everything.
    void Set(Fault fault, const std::string& onlyUnder);
    Fault Current() const { return fault_; }

  private:
    void Open();
    void Close();
    void Answer(const httplib::Request& req, httplib::Response& res);
    void NameThisServer(std::string& text) const;

    std::string folder_;
    std::string bomb_;  // gzip of a body far larger than any limit
    std::atomic<Fault> fault_{Fault::None};
    std::mutex underMutex_;
    std::string under_;  // the folder the fault is limited to; empty for every path
    std::atomic<bool> closing_{false};
    int port_ = 0;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
};

}  // namespace reliabtest

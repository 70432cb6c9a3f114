/*
 * Answers GET requests for the files of a folder, truly or with the fault in force. Set, called by
 * the test, stores the fault and closes or reopens the port; Answer runs on the HTTP library's
 * threads and reads the fault for each request. So the fault and the closing flag are atomics, and
 * the path prefix has a mutex. Open and Close replace the server and its listening thread but keep
 * the port number, so an address handed out earlier stays valid.
 */
#include "tests/reliability/FaultServer.h"

#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace reliabtest {

namespace {

// Compresses in pieces, so only 1 MiB of the zeros is in memory at a time. Window bits of 15 + 16
// ask zlib for a gzip wrapper instead of its own. The result is empty if zlib cannot start.
std::string Gzip(std::size_t zeros) {
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::string in(1 << 20, '\0'), out;
    char buf[1 << 16];
    for (std::size_t left = zeros; left > 0 || z.avail_in > 0;) {
        if (z.avail_in == 0) {
            std::size_t n = std::min(left, in.size());
            left -= n;
            z.next_in = reinterpret_cast<Bytef*>(in.data());
            z.avail_in = unsigned(n);
        }
        // The last piece has already brought left to 0, so it is the one compressed with Z_FINISH,
        // which also writes the gzip trailer.
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled buffer may mean more output is waiting, so deflate is called until
        // it leaves room.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buf);
            z.avail_out = sizeof buf;
            deflate(&z, flush);
            out.append(buf, sizeof buf - z.avail_out);
        } while (z.avail_out == 0);
        if (flush == Z_FINISH) break;
    }
    deflateEnd(&z);
    return out;
}

bool IsList(const std::string& path) {
    for (const char* ext : {".txt", ".xml", ".json"})
        if (path.ends_with(ext)) return true;
    return false;
}

void Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

const char* FaultName(Fault f) {
    switch (f) {
        case Fault::None:
            return "none";
        case Fault::Refused:
            return "refused";
        case Fault::NotFound:
            return "not-found";
        case Fault::ServerError:
            return "server-error";
        case Fault::Garbage:
            return "garbage";
        case Fault::Truncated:
            return "truncated";
        case Fault::Stalled:
            return "stalled";
        case Fault::SlowPastTimeout:
            return "slow";
        case Fault::BadPicture:
            return "bad-picture";
        case Fault::Bomb:
            return "bomb";
    }
    return "?";
}

// None is not in kAllFaults and is compared separately. For an unknown name, *fault keeps its
// value.
bool FaultNamed(const std::string& name, Fault* fault) {
    for (Fault f : kAllFaults)
        if (name == FaultName(f)) return *fault = f, true;
    if (name == FaultName(Fault::None)) return *fault = Fault::None, true;
    return false;
}

// The bomb is built before the port opens and never changes afterwards, so the answering threads
// read it without a lock.
FaultServer::FaultServer(std::string folder)
    : folder_(std::move(folder)), bomb_(Gzip(std::size_t{256} << 20)) {
    Open();
}

FaultServer::~FaultServer() {
    Close();
}

void FaultServer::Set(Fault fault) {
    Set(fault, "");
}

// The prefix gets a leading slash because request paths have one: "SONGS/m1." becomes
// "/SONGS/m1.", which matches /SONGS/m1.wav but not /SONGS/m2.wav. No lock guards server_ and
// thread_, so calls must come from one thread at a time.
void FaultServer::Set(Fault fault, const std::string& onlyUnder) {
    {
        std::lock_guard lock(underMutex_);
        under_ = onlyUnder.empty() ? "" : "/" + onlyUnder;
    }
    fault_ = fault;
    if (fault == Fault::Refused)
        Close();
    else if (!server_)
        Open();
}

void FaultServer::Open() {
    closing_ = false;
    server_ = std::make_unique<httplib::Server>();
    server_->Get(".*",
                 [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
    // Only the first opening lets the system choose a port; later ones must get the same number
    // back or throw.
    if (port_ == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else if (!server_->bind_to_port("127.0.0.1", port_)) {
        throw std::runtime_error("cannot listen again on the loopback port");
    }
    if (port_ <= 0) throw std::runtime_error("cannot bind the loopback server");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits until the listening thread reports that it runs, for about five seconds at most.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) Sleep(1);
}

void FaultServer::Close() {
    // Lets the destructor follow a Refused fault, which has already closed the port.
    if (!server_) return;
    closing_ = true;  // releases the stalled and trickling answers
    server_->stop();
    // The thread is still inside the server's listen call, so it must end before the server is
    // destroyed.
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

void FaultServer::NameThisServer(std::string& text) const {
    // The folder may be a copy of the one it was made in, whose absolute addresses it keeps:
    // the root of an address is where the rest of it names a file of this folder.
    const std::string scheme = "file://";
    for (std::size_t at = text.find(scheme); at != std::string::npos;
         at = text.find(scheme, at + 1)) {
        const std::size_t end = text.find_first_of("\"'<>[]& \t\r\n", at);
        const std::string path = text.substr(at + scheme.size(), end - at - scheme.size());
        for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
             slash = path.find('/', slash + 1)) {
            if (!std::filesystem::is_regular_file(folder_ + path.substr(slash))) continue;
            const std::string root = scheme + path.substr(0, slash);
            // Replaces the same root in the rest of the text too, stepping over each inserted
            // address.
            for (std::size_t from = at; (from = text.find(root, from)) != std::string::npos;
                 from += Url().size())
                text.replace(from, root.size(), Url());
            break;
        }
    }
}

void FaultServer::Answer(const httplib::Request& req, httplib::Response& res) {
    std::string path = req.path;
    if (path.find("..") != std::string::npos) {
        res.status = 403;
        return;
    }
    // Read anew for each request, so files written after the start are served. A missing file
    // gives 404 whatever the fault.
    std::ifstream in(folder_ + path, std::ios::binary);
    if (!in) {
        res.status = 404;
        return;
    }
    // Shared because the content providers below run after this method has returned.
    auto body = std::make_shared<std::string>(std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>());
    if (IsList(path)) NameThisServer(*body);
    bool outside = false;
    {
        std::lock_guard lock(underMutex_);
        outside = !under_.empty() && path.rfind(under_, 0) != 0;
    }
    const Fault fault = req.method == "HEAD" || outside ? Fault::None : fault_.load();
    switch (fault) {
        case Fault::None:
        case Fault::Refused:
            res.set_content(*body, "application/octet-stream");
            return;
        case Fault::NotFound:
            res.status = 404;
            res.set_content("not here", "text/plain");
            return;
        case Fault::ServerError:
            res.status = 500;
            res.set_content("internal error", "text/plain");
            return;
        case Fault::Garbage: {
            std::string junk(2048, '\0');
            // A fixed formula gives the same bytes in every run, beginning 13, 151.
            for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = char((i * 7919 + 13) % 251);
            res.set_content(junk, "application/octet-stream");
            return;
        }
        case Fault::BadPicture: {
            std::string junk = "\xFF\xD8\xFF\xE0";
            junk.append(1024, 'x');
            res.set_content(junk, "image/jpeg");
            return;
        }
        case Fault::Bomb:
            res.set_header("Content-Encoding", "gzip");
            res.set_content(bomb_, "application/octet-stream");
            return;
        case Fault::Truncated:
            // Half the announced length, then the connection closes.
            res.set_content_provider(
                body->size(), "application/octet-stream",
                [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    // The first call sends half, say 500 of 1000 bytes; the next has offset 500
                    // and gives up.
                    if (offset > 0) return false;
                    sink.write(body->data(), body->size() / 2);
                    return true;
                });
            return;
        case Fault::Stalled:
            res.set_content_provider(
                body->size(), "application/octet-stream",
                [this, body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (offset == 0) return sink.write(body->data(), body->size() / 2);
                    // Silent until the port closes or the fault is changed: a stalled answer
                    // must not keep a server thread from the answers after it.
                    for (int i = 0; i < 600 && !closing_ && fault_ == Fault::Stalled; ++i)
                        Sleep(50);
                    return false;
                });
            return;
        case Fault::SlowPastTimeout:
            // Ten bytes a second: never slow enough to count as stalled.
            res.set_content_provider(
                body->size(), "application/octet-stream",
                [this, body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    // Checked before each byte, so a change of fault or a closing port ends the
                    // trickle within about 100 ms.
                    if (closing_ || fault_ != Fault::SlowPastTimeout) return false;
                    Sleep(100);
                    return sink.write(body->data() + offset, 1);
                });
            return;
    }
}

}  // namespace reliabtest

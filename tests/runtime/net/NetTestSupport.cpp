/*
 * Runs the servers, temporary folders and small file helpers that the network tests rely on.
 * LoopbackServer wraps httplib and can hold handlers back until its teardown, while RawServer
 * works on bare sockets and sends fixed bytes whatever the request says. Both run on a background
 * thread that their destructor stops and joins. The flag for held handlers is guarded by a mutex,
 * and the one that stops RawServer is atomic.
 */
#include "NetTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace nettest {
namespace {

// Returns a listening socket that the caller must close, and stores its port in the argument. On
// failure it closes the socket itself and throws.
int ListenOnLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below reads back which one it was.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot listen on loopback");
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace

LoopbackServer::LoopbackServer() {
    // One request per connection, so no idle kept-alive connection occupies a server thread during
    // teardown.
    server_.set_keep_alive_max_count(1);
}

// Releases held handlers before stopping: the join waits for running handlers, and would otherwise
// last until their hold runs out. The flag is set under the mutex so that a handler about to wait
// cannot miss the wake-up.
LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard lock(mutex_);
        release_ = true;
    }
    released_.notify_all();
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

// Binds on the calling thread, so a failure throws here and Url() has its port before the
// listening thread exists. The wait for the loop is bounded at 5000 steps of at least 1 ms.
void LoopbackServer::Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind the loopback server");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() does nothing until the listening loop has begun, so a server stopped at once
    // would otherwise accept forever and hang the teardown.
    for (int i = 0; i < 5000 && !server_.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LoopbackServer::Hold(std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    // The predicate ignores spurious wake-ups and lets a handler that arrives after the release
    // pass straight through.
    released_.wait_for(lock, limit, [this] { return release_; });
}

RawServer::RawServer(std::string reply) : reply_(std::move(reply)) {
    listener_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // Wakes at least every 20 ms while idle, so the loop sees stop_ soon after the
            // destructor sets it.
            if (::poll(&p, 1, 20) <= 0) continue;
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            // Read the request head, then answer and hang up.
            std::string head;
            char buffer[4096];
            // Ends at the blank line after the headers, after a second of silence, or when the
            // client hangs up. Reading first matters because closing a socket with unread input
            // can reset the connection and lose the reply.
            while (head.find("\r\n\r\n") == std::string::npos) {
                pollfd c{client, POLLIN, 0};
                if (::poll(&c, 1, 1000) <= 0) break;
                ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                head.append(buffer, static_cast<std::size_t>(n));
            }
            ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            ::shutdown(client, SHUT_RDWR);
            ::close(client);
        }
    });
}

RawServer::~RawServer() {
    stop_ = true;
    // Joined before the listener is closed, since the thread still polls that descriptor.
    thread_.join();
    ::close(listener_);
}

// The port was free a moment ago but is not reserved after the return, so use it soon.
int UnusedPort() {
    int port = 0;
    int fd = ListenOnLoopback(port);
    ::close(fd);
    return port;
}

TempDir::TempDir() {
    // mkdtemp writes the chosen name over the six X characters, so it needs a modifiable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "vyr-net-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing, as a destructor needs.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the content can be read back
    // on return.
    std::ofstream(path, std::ios::binary) << content;
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int CountPartFiles(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".part-") != std::string::npos) ++count;
    }
    return count;
}

}  // namespace nettest

/*
 * Runs HTTP and file requests on worker threads and turns each ending into an HttpOutcome. The
 * task-returning calls build an HttpRequest and pass it to Run, which ties a TaskSource to Start;
 * Start queues Perform and hands its outcome to the callback on the worker. Perform reads plain
 * local GETs itself and gives the rest to libcurl, whose callbacks share one Transfer on Perform's
 * stack. Classify then maps the curl result to a TaskKind. The stopping_ flag, set by the
 * destructor, ends work in progress.
 */
#include "runtime/net/HttpClient.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>

#include "runtime/net/TaskSource.h"
#include "runtime/net/UrlCoding.h"
#include "runtime/net/WorkQueue.h"

namespace rt {
namespace {

// libcurl's global start-up must finish before a handle is made; call_once makes workers that
// arrive together wait for it.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One easy handle per worker thread, reset between requests so that its connection cache is
// kept and reused. libcurl starts with the first one (its start-up brings up TLS and the
// other protocols' libraries, a few MB that local files do not need).
CURL* ThreadHandle() {
    GlobalInit();
    // The destructor runs at thread exit and frees the handle with its cached connections.
    struct Holder {
        CURL* handle = curl_easy_init();
        ~Holder() {
            if (handle) curl_easy_cleanup(handle);
        }
    };
    thread_local Holder holder;
    // Reset drops the options of the last request, which pointed at locals of a Perform call that
    // has since returned.
    if (holder.handle) curl_easy_reset(holder.handle);
    return holder.handle;
}

// State that the libcurl callbacks share with Perform for one request. It owns nothing: the
// pointers refer to Perform's locals and arguments, and CommitPartFile closes the file. received
// never exceeds limit, which the subtraction in OnBody relies on.
struct Transfer {
    CURL* curl = nullptr;
    const RequestContext* context = nullptr;
    const std::atomic<bool>* stopping = nullptr;
    HttpResponse* response = nullptr;
    std::vector<std::uint8_t>* bytes = nullptr;  // instead of response->body when set
    std::FILE* file = nullptr;
    std::size_t limit = 0;
    std::size_t received = 0;
    bool writeFailed = false;
    bool tooLarge = false;
};

// Reserves the announced length once, so a large body is not copied while it grows. A
// compressed body announces less than it holds; growth covers the rest.
template <class Buffer>
void ReserveAnnounced(const Transfer& t, Buffer& buffer) {
    curl_off_t announced = -1;
    if (curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) != CURLE_OK) {
        return;
    }
    // libcurl reports -1 for an unknown length. A length above the limit is ignored, so a server's
    // claim cannot make us reserve more than the limit.
    if (announced > 0 && static_cast<std::uint64_t>(announced) <= t.limit) {
        buffer.reserve(static_cast<std::size_t>(announced));
    }
}

// Takes each piece of the body as it arrives. Returning anything but the piece's length ends the
// transfer with CURLE_WRITE_ERROR; the two flags tell Classify which cause it was.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t length = size * count;
    // Written as a subtraction so that no sum can overflow. With a limit of 100 and 90 received, a
    // piece of 10 passes and one of 11 is refused.
    if (length > t->limit - t->received) {
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    // Taken before received grows, so that the reservation is tried when the first data comes and
    // not again.
    const bool first = t->received == 0;
    t->received += length;
    if (t->file) {
        if (std::fwrite(data, 1, length, t->file) != length) {
            t->writeFailed = true;
            return 0;
        }
        return length;
    }
    if (t->bytes) {
        if (first) ReserveAnnounced(*t, *t->bytes);
        t->bytes->insert(t->bytes->end(), data, data + length);
    } else {
        if (first) ReserveAnnounced(*t, t->response->body);
        t->response->body.append(data, length);
    }
    return length;
}

// libcurl passes one whole header line at a time, not null-terminated. "Content-Type:
// text/html\r\n" is stored as content-type and text/html; the blank line that ends the headers has
// no colon and is skipped.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t length = size * count;
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        t->response->headers.clear();  // a new answer after a redirect or a 100 Continue
        return length;
    }
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return length;
    std::string name(line.substr(0, colon));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
        value.remove_prefix(1);
    }
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    t->response->headers.emplace_back(std::move(name), std::string(value));
    return length;
}

// libcurl calls this regularly during a transfer, also while no data moves. A result of 1 ends the
// transfer with CURLE_ABORTED_BY_CALLBACK, which Classify turns into Cancelled.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return (t->stopping->load(std::memory_order_relaxed) || t->context->ShouldAbort()) ? 1 : 0;
}

// Sixteen hex digits, lowest four bits first: bits of 0x2f would give "f2" and fourteen zeros.
// They keep parallel downloads to one target from choosing the same part file.
std::string RandomSuffix() {
    static const char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::uint64_t bits = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    std::string out;
    for (int i = 0; i < 16; ++i, bits >>= 4) out += kHex[bits & 15];
    return out;
}

HttpOutcome Failure(TaskKind kind, std::string error) {
    HttpOutcome outcome;
    outcome.kind = kind;
    outcome.error = std::move(error);
    return outcome;
}

// Rounds up to whole units of 1048576 bytes: 1 byte gives "1 MB" and 1048577 bytes give "2 MB".
std::string Megabytes(std::size_t bytes) {
    return std::to_string((bytes + (std::size_t{1} << 20) - 1) >> 20) + " MB";
}

// The size check comes before the switch because a refusal in OnBody arrives as CURLE_WRITE_ERROR
// and would otherwise read as a connection error. Other failures keep the response, so a 404 still
// carries its headers and body.
HttpOutcome Classify(CURLcode code, const char* detail, const Transfer& transfer, bool isFile,
                     HttpResponse&& response) {
    HttpOutcome outcome;
    outcome.response = std::move(response);
    // The error buffer has the more precise message but may stay empty; then the general text for
    // the code is used.
    std::string why = detail && *detail ? detail : curl_easy_strerror(code);
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        // What arrived is cut short and useless: it is not kept.
        outcome.response.body.clear();
        outcome.response.body.shrink_to_fit();
        outcome.kind = TaskKind::BadResponse;
        outcome.error = "The answer is larger than " + Megabytes(transfer.limit);
        return outcome;
    }
    switch (code) {
        case CURLE_OK:
            // A file transfer has no HTTP status, so finishing without an error is enough.
            if (isFile || (outcome.response.status >= 200 && outcome.response.status < 300)) {
                outcome.kind = TaskKind::Success;
            } else {
                outcome.kind = TaskKind::HttpStatus;
                outcome.error = "HTTP status " + std::to_string(outcome.response.status);
            }
            return outcome;
        case CURLE_ABORTED_BY_CALLBACK:
            outcome.kind = TaskKind::Cancelled;
            outcome.error = "Cancelled";
            return outcome;
        case CURLE_WRITE_ERROR:
            if (transfer.writeFailed) {
                outcome.kind = TaskKind::LocalError;
                outcome.error = "Could not write the downloaded file";
                return outcome;
            }
            break;
        case CURLE_FILE_COULDNT_READ_FILE:
            outcome.kind = TaskKind::ConnectionError;
            outcome.error = "File not found: " + why;
            return outcome;
        case CURLE_URL_MALFORMAT:
            outcome.kind = TaskKind::Rejected;
            outcome.error = "Malformed address: " + why;
            return outcome;
        case CURLE_OPERATION_TIMEDOUT:
            outcome.kind = TaskKind::ConnectionError;
            outcome.error = "Timed out: " + why;  // also a stalled transfer
            return outcome;
        default:
            break;
    }
    outcome.kind = TaskKind::ConnectionError;
    outcome.error = "Connection error: " + why;
    return outcome;
}

// The path of a plain local address ("file:///a%20b" or "file://localhost/..."); false for
// anything else (another host, a query or fragment), which goes to libcurl as it stands.
bool PlainLocalPath(const std::string& url, std::string& path) {
    std::string_view rest = std::string_view(url).substr(7);  // after "file://"
    // Removes nine of the ten matched characters to keep the slash: "localhost/a%20b" becomes
    // "/a%20b".
    if (rest.starts_with("localhost/")) rest.remove_prefix(9);
    if (!rest.starts_with('/') || rest.find_first_of("?#") != std::string_view::npos) return false;
    // A decoded %00 would end the C string early in fopen and name a different file, so such an
    // address is not read here.
    return PercentDecode(rest, path) && path.find('\0') == std::string::npos;
}

// Reads a local file the way a file:// transfer does: missing or unreadable files are not
// found, the size limit holds, and a stop request cancels between chunks.
template <class Body>
HttpOutcome ReadLocalFile(const std::string& path, std::size_t limit, const RequestContext& context,
                          const std::atomic<bool>& stopping, Body& body) {
    std::error_code ec;
    // Directories, pipes and devices are turned away before fopen; opening a pipe that has no
    // writer would block the worker.
    const bool regular = std::filesystem::is_regular_file(path, ec);
    std::FILE* f = regular ? std::fopen(path.c_str(), "rb") : nullptr;
    if (!f) return Failure(TaskKind::ConnectionError, "File not found: Couldn't open file " + path);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(f, &std::fclose);
    const auto size = std::filesystem::file_size(path, ec);
    auto tooLarge = [&] {
        body.clear();
        body.shrink_to_fit();
        return Failure(TaskKind::BadResponse, "The answer is larger than " + Megabytes(limit));
    };
    // A known size allows an early refusal and a single allocation. If it cannot be read, the
    // check inside the loop alone holds the limit.
    if (!ec && size > limit) return tooLarge();
    if (!ec) body.reserve(static_cast<std::size_t>(size));
    char chunk[1 << 16];
    for (;;) {
        if (stopping.load(std::memory_order_relaxed) || context.ShouldAbort()) {
            return Failure(TaskKind::Cancelled, "Cancelled");
        }
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, f);
        // body never grows past limit, so this subtraction cannot wrap around.
        if (got > limit - body.size()) return tooLarge();  // grew while read
        body.insert(body.end(), chunk, chunk + got);
        // A short read means the end of the file or an error, and ferror below tells which. A file
        // of exactly 65536 bytes takes a second read, which gets 0.
        if (got < sizeof chunk) break;
    }
    if (std::ferror(f)) {
        body.clear();
        return Failure(TaskKind::ConnectionError, "Connection error: Couldn't read file " + path);
    }
    HttpOutcome outcome;
    outcome.kind = TaskKind::Success;
    return outcome;
}

// Moves the finished part file over the target, or removes it.
bool CommitPartFile(std::FILE* file, const std::string& part, const std::string& target,
                    bool keep) {
    // The data is synced before the rename, so that a crash does not leave the target's name on
    // data that never reached the disk. fclose stands left of ok so that it runs even after a
    // failed flush. The part file lies beside the target, which lets rename replace it in one
    // step.
    bool ok = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    ok = (std::fclose(file) == 0) && ok;
    if (keep && ok && std::rename(part.c_str(), target.c_str()) == 0) return true;
    std::remove(part.c_str());
    return false;
}

}  // namespace

HttpClient::HttpClient() : HttpClient(Settings{}) {}

// settings_ is declared before queue_, so the worker count can be read from the member after the
// move.
HttpClient::HttpClient(Settings settings)
    : settings_(std::move(settings)), queue_(std::make_unique<WorkQueue>(settings_.workers)) {}

HttpClient::~HttpClient() {
    // The flag must be set first: running work stops at its next check and queued jobs return
    // Cancelled from Perform. Otherwise the reset would wait for whole transfers.
    stopping_.store(true);
    queue_.reset();
}

// For requests that come through Run, a zero has already been replaced by NetOptions::maxBytes, so
// the setting applies only when that is zero too.
std::size_t HttpClient::LimitOf(const HttpRequest& request) const {
    return request.maxBodyBytes > 0 ? request.maxBodyBytes : settings_.maxBodyBytes;
}

void HttpClient::Start(HttpRequest request, RequestContext context,
                       std::function<void(HttpOutcome&&)> onDone) {
    // Worked out before the request is moved into the job. A limit of exactly kSmall still goes to
    // the small lane. The job holds a bare this, which relies on the destructor emptying the queue
    // while the other members still exist.
    const bool large = LimitOf(request) > body_limit::kSmall;
    queue_->Post([this, request = std::move(request), context = std::move(context),
                  onDone = std::move(onDone)] { onDone(Perform(request, context)); },
                 large ? WorkQueue::Lane::Large : WorkQueue::Lane::Small);
}

HttpOutcome HttpClient::Perform(const HttpRequest& request, const RequestContext& context) const {
    // A job cancelled while it waited in the queue ends here, before it touches the disk or the
    // network.
    if (stopping_.load() || context.ShouldAbort()) return Failure(TaskKind::Cancelled, "Cancelled");
    if (!HasScheme(request.url, "http") && !HasScheme(request.url, "https") &&
        !HasScheme(request.url, "file")) {
        return Failure(TaskKind::Rejected, "Unsupported address: only http, https and file");
    }
    const bool isFile = HasScheme(request.url, "file");
    std::string localPath;
    // Plain local GETs into memory skip libcurl and its start-up cost; their status stays 0.
    // Downloads to a file, other methods and addresses that PlainLocalPath declines take the
    // libcurl route below.
    if (isFile && request.method == "GET" && request.outputFile.empty() &&
        PlainLocalPath(request.url, localPath)) {
        if (request.bodyAsBytes) {
            std::vector<std::uint8_t> bytes;
            HttpOutcome outcome =
                ReadLocalFile(localPath, LimitOf(request), context, stopping_, bytes);
            outcome.bytes = std::move(bytes);
            return outcome;
        }
        std::string text;
        HttpOutcome outcome = ReadLocalFile(localPath, LimitOf(request), context, stopping_, text);
        outcome.response.body = std::move(text);
        return outcome;
    }
    CURL* curl = ThreadHandle();
    if (!curl) return Failure(TaskKind::LocalError, "Could not start a transfer");

    HttpResponse response;
    std::vector<std::uint8_t> bytes;
    Transfer transfer;
    transfer.curl = curl;
    transfer.limit = LimitOf(request);
    if (request.bodyAsBytes) transfer.bytes = &bytes;
    transfer.context = &context;
    transfer.stopping = &stopping_;
    transfer.response = &response;

    std::string partPath;
    if (!request.outputFile.empty()) {
        partPath = request.outputFile + ".part-" + RandomSuffix();
        // The x mode makes fopen fail if the name exists, so another download's part file is not
        // overwritten.
        transfer.file = std::fopen(partPath.c_str(), "wbx");
        if (!transfer.file) {
            return Failure(TaskKind::LocalError, "Could not create " + request.outputFile);
        }
    }

    // libcurl writes its message here during the transfer, so the buffer must live until Classify
    // has read it.
    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    // Keeps libcurl from using signals for timeouts, which does not work with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // file:// only when asked for directly: a server must never redirect us onto local files.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    // A sixth redirect ends the transfer with an error that Classify reports as a connection
    // error.
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // libcurl unpacks these encodings itself, so OnBody sees and counts unpacked bytes.
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    // Refused before the body comes when the server announces more; counted in OnBody anyway,
    // since a compressed body announces only its compressed size.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.limit));
    // A stall ends with CURLE_OPERATION_TIMEDOUT, as do the two time limits below, so Classify
    // reports all three as timed out.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, settings_.stallSeconds);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, settings_.userAgent.c_str());
    curl_easy_setopt(
        curl, CURLOPT_CONNECTTIMEOUT_MS,
        request.connectTimeoutMs > 0 ? request.connectTimeoutMs : settings_.connectTimeoutMs);
    curl_easy_setopt(
        curl, CURLOPT_TIMEOUT_MS,
        request.totalTimeoutMs > 0 ? request.totalTimeoutMs : settings_.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    // libcurl calls the progress function only when this is 0; without it a cancel would not stop
    // a running transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    if (request.method == "HEAD") {
        // Setting only the method word to HEAD would leave libcurl waiting for a body that does
        // not come.
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (request.method == "POST" || request.method == "PUT" || request.method == "PATCH") {
        // The explicit size lets a body with null bytes go out whole. POSTFIELDS is not copied, so
        // request.body must stay unchanged until the transfer ends. It also selects POST, and for
        // PUT and PATCH the method word is then replaced.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        if (request.method != "POST") {
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
    } else if (request.method != "GET") {
        // Other methods, such as DELETE, go out like a GET with a different method word;
        // request.body is not sent.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }

    // An empty Expect removes the header libcurl may add by itself, so a larger post does not wait
    // for a 100 Continue.
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : request.headers) {
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    // The status of the last answer, after redirects; it stays 0 for file addresses and when no
    // answer came.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    // The handle outlives this call, so the list is detached before it is freed.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);

    HttpOutcome outcome = Classify(code, detail, transfer, isFile, std::move(response));
    // Bytes cut short by the limit are dropped, as Classify does with the text body; other
    // failures keep what arrived.
    if (!transfer.tooLarge) outcome.bytes = std::move(bytes);
    if (transfer.file) {
        // An error answer's body also went into the part file and is lost when that is removed. A
        // transfer that succeeded still becomes a LocalError if the sync, close or rename fails.
        bool wanted = outcome.kind == TaskKind::Success;
        bool committed = CommitPartFile(transfer.file, partPath, request.outputFile, wanted);
        if (wanted && !committed) {
            outcome.kind = TaskKind::LocalError;
            outcome.error = "Could not write " + request.outputFile;
        }
    }
    return outcome;
}

namespace {

// Joins a request to a task. The task is taken before Start, since a worker may finish the request
// before Start returns. convert runs on the worker, on failure too: that is how GetText passes on
// the body of a 404.
template <class T, class Convert>
Task<T> Run(HttpClient& client, HttpRequest request, const NetOptions& options, Convert convert) {
    if (request.maxBodyBytes == 0) request.maxBodyBytes = options.maxBytes;
    TaskSource<T> source(RequestContext::Begin(options));
    Task<T> task = source.GetTask();
    client.Start(
        std::move(request), source.Context(), [source, convert](HttpOutcome&& outcome) mutable {
            int status = outcome.response.status;
            if (outcome.kind == TaskKind::Success) {
                source.Succeed(convert(outcome), status);
            } else {
                source.Fail(outcome.kind, std::move(outcome.error), status, convert(outcome));
            }
        });
    return task;
}

HttpRequest Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

}  // namespace

Task<std::string> HttpClient::GetText(std::string url, NetOptions options) {
    return Run<std::string>(*this, Get(std::move(url)), options,
                            [](HttpOutcome& o) { return std::move(o.response.body); });
}

Task<std::vector<std::uint8_t>> HttpClient::GetBytes(std::string url, NetOptions options) {
    HttpRequest request = Get(std::move(url));
    request.bodyAsBytes = true;
    return Run<std::vector<std::uint8_t>>(*this, std::move(request), options,
                                          [](HttpOutcome& o) { return std::move(o.bytes); });
}

Task<std::string> HttpClient::Download(std::string url, std::string filePath, NetOptions options) {
    // An empty outputFile means "keep the body in memory", so without this check the task would
    // succeed with an empty path and no file.
    if (filePath.empty()) {
        return TaskSource<std::string>::Failed(options, TaskKind::Rejected, "No file to write");
    }
    HttpRequest request = Get(std::move(url));
    request.outputFile = filePath;
    // Run calls this for failures as well, so the path is given only when the file is in place.
    return Run<std::string>(*this, std::move(request), options, [filePath](HttpOutcome& o) {
        return o.kind == TaskKind::Success ? filePath : std::string();
    });
}

Task<HttpResponse> HttpClient::PostJson(std::string url, std::string json, NetOptions options) {
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.body = std::move(json);
    request.headers.emplace_back("Content-Type", "application/json");
    return Send(std::move(request), std::move(options));
}

Task<HttpResponse> HttpClient::PostForm(
    std::string url, const std::vector<std::pair<std::string, std::string>>& fields,
    NetOptions options) {
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    for (const auto& [name, value] : fields) {
        // The separator goes in only once the body has content, so a=1 and b=2 give "a=1&b=2".
        if (!request.body.empty()) request.body += '&';
        request.body += PercentEncode(name) + '=' + PercentEncode(value);
    }
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    return Send(std::move(request), std::move(options));
}

// PostJson and PostForm end here too. The whole response is moved into the result, so a status
// failure keeps its headers and body.
Task<HttpResponse> HttpClient::Send(HttpRequest request, NetOptions options) {
    return Run<HttpResponse>(*this, std::move(request), options,
                             [](HttpOutcome& o) { return std::move(o.response); });
}

}  // namespace rt

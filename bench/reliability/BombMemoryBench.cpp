// The peak memory of what a hostile server or a huge picture costs: a gzip body that expands
// to 4 GiB, a body that never ends, a 20000 x 20000 PNG and a 36-megapixel PNG that is decoded
// and scaled down. Each case runs in a child process; its peak resident size is reported
// beside that of a child that only starts the same client ("peak_MB", "baseline_MB").
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/net/HttpClient.h"
#include "runtime/render/PictureFile.h"

namespace {

// Gzip of `total` zero bytes, made in slices so that the input never exists whole.
std::string GzipZeros(std::size_t total) {
    // Adding 16 to the window bits makes zlib write a gzip wrapper instead of its own.
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::vector<unsigned char> zeros(1 << 20, 0);
    std::string out;
    std::vector<unsigned char> buffer(1 << 16);
    std::size_t left = total;
    // The slice that brings left to 0 carries Z_FINISH itself, so a total that is an exact
    // multiple of the slice needs no extra pass, and a total of 0 still yields a valid empty
    // stream.
    for (;;) {
        std::size_t n = std::min(left, zeros.size());
        left -= n;
        z.next_in = zeros.data();
        z.avail_in = static_cast<uInt>(n);
        int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer means deflate may hold more, so it is called again until it leaves
        // room. Stopping earlier would drop compressed bytes or, on the last slice, the stream's
        // end.
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            deflate(&z, flush);
            out.append(reinterpret_cast<char*>(buffer.data()), buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
        if (flush == Z_FINISH) break;
    }
    deflateEnd(&z);
    return out;
}

// The second call continues from the first one's result, giving one checksum over type and data
// together. The length field is not part of it, as PNG requires.
std::uint32_t Crc(const std::string& type, const std::string& data) {
    uLong c = crc32(0, reinterpret_cast<const Bytef*>(type.data()), uInt(type.size()));
    return uint32_t(crc32(c, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
}

// Most significant byte first, PNG's order: 20000 is 0x4E20 and becomes 00 00 4E 20.
void Put32(std::string& s, std::uint32_t v) {
    for (int shift : {24, 16, 8, 0}) s += char((v >> shift) & 255);
}

// The length counts the data alone, so the empty IEND chunk has length 0 but still takes 12 bytes.
std::string Chunk(const std::string& type, const std::string& data) {
    std::string c;
    Put32(c, std::uint32_t(data.size()));
    c += type + data;
    Put32(c, Crc(type, data));
    return c;
}

// A black RGB PNG of w x h, compressed row by row.
std::string BlackPng(int w, int h) {
    std::string ihdr;
    Put32(ihdr, std::uint32_t(w));
    Put32(ihdr, std::uint32_t(h));
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    z_stream z{};
    deflateInit(&z, 1);
    // One filter byte, then three bytes a pixel: 60001 bytes for a width of 20000. All zeros mean
    // no filter and black, so the same row serves for the whole picture.
    std::vector<unsigned char> row(std::size_t(w) * 3 + 1, 0);
    std::string idat;
    std::vector<unsigned char> buffer(1 << 16);
    for (int y = 0; y < h; ++y) {
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        int flush = y == h - 1 ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            deflate(&z, flush);
            idat.append(reinterpret_cast<char*>(buffer.data()), buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IDAT", idat) +
           Chunk("IEND", "");
}

// The peak resident size of a child process that runs work, in MB.
double ChildPeakMb(const std::function<void()>& work) {
    // The child starts with the parent's memory shared copy-on-write, so data built before this
    // call can count towards its peak. That is why callers subtract a baseline child forked from
    // the same state.
    pid_t pid = fork();
    if (pid == 0) {
        work();
        // Leaves without running the exit handlers or flushing the stdio buffers copied from the
        // parent, which would otherwise print pending output twice.
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    // Returns the usage of this one child, so an earlier, larger child cannot hide a smaller peak.
    wait4(pid, &status, 0, &usage);
    // Linux gives ru_maxrss in KiB, so 204800 becomes 200 MB.
    return double(usage.ru_maxrss) / 1024.0;
}

// Waits for completion only and does not look at the result, so a request that ends in an error
// counts as finished too.
template <class T>
void Await(const rt::Task<T>& task) {
    while (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void Serve(const std::function<void(httplib::Server&)>& routes,
           const std::function<void(const std::string&)>& client) {
    httplib::Server server;
    routes(server);
    // Binding before the thread starts makes the port known here. The wait for is_running matters
    // for the baseline, whose client returns at once: stop() could otherwise come before the
    // server listens, leaving join() waiting.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    client("http://127.0.0.1:" + std::to_string(port));
    server.stop();
    thread.join();
}

void Report(benchmark::State& state, double peak, double baseline) {
    state.counters["peak_MB"] = peak;
    state.counters["baseline_MB"] = baseline;
    state.counters["above_MB"] = peak - baseline;
}

void BM_GzipBombOf4GiB(benchmark::State& state) {
    // The size_t operand matters, since 4 << 30 overflows an int. The body is built once in the
    // parent, so both children inherit it and its size cancels out in the difference.
    const std::string bomb = GzipZeros(std::size_t{4} << 30);
    auto routes = [&](httplib::Server& s) {
        s.Get("/bomb", [&](const httplib::Request&, httplib::Response& res) {
            // The body is already compressed, so the header is set by hand to tell the client to
            // expand it.
            res.set_header("Content-Encoding", "gzip");
            res.set_content(bomb, "image/jpeg");
        });
    };
    for (auto _ : state) {
        // This child runs the same server with a client callback that does nothing, so above_MB
        // includes the HttpClient itself as well as the download.
        double baseline = ChildPeakMb([&] { Serve(routes, [](const std::string&) {}); });
        double peak = ChildPeakMb([&] {
            Serve(routes, [](const std::string& base) {
                rt::HttpClient client;
                Await(client.GetBytes(base + "/bomb", {.maxBytes = rt::body_limit::kPhoto}));
            });
        });
        Report(state, peak, baseline);
    }
}
BENCHMARK(BM_GzipBombOf4GiB)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EndlessBody(benchmark::State& state) {
    auto routes = [](httplib::Server& s) {
        s.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            // The provider is called again for as long as it returns true, and it never marks the
            // body as done. The response therefore ends only when a write fails, for example once
            // the client has closed the connection.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                static const std::string block(65536, 'z');
                return sink.write(block.data(), block.size());
            });
        });
    };
    for (auto _ : state) {
        double baseline = ChildPeakMb([&] { Serve(routes, [](const std::string&) {}); });
        double peak = ChildPeakMb([&] {
            Serve(routes, [](const std::string& base) {
                rt::HttpClient client;
                // Await returns only if the client gives up on the body by itself, which the byte
                // limit is there to bring about.
                Await(client.GetText(base + "/endless", {.maxBytes = rt::body_limit::kFeed}));
            });
        });
        Report(state, peak, baseline);
    }
}
BENCHMARK(BM_EndlessBody)->Iterations(1)->Unit(benchmark::kMillisecond);

void DecodePng(const std::string& png) {
    std::string error;
    // A null surface means that no picture was decoded. That is an accepted outcome here: the
    // message is dropped and the peak is measured all the same.
    SDL_Surface* s = rt::DecodePictureSurface(png.data(), png.size(), {}, error);
    if (s) SDL_FreeSurface(s);
}

void BM_HugePicture20000Square(benchmark::State& state) {
    // Unpacked at three bytes a pixel this is 1.2 GB, while the parent holds just the compressed
    // file.
    const std::string png = BlackPng(20000, 20000);
    for (auto _ : state) {
        double baseline = ChildPeakMb([] {});
        double peak = ChildPeakMb([&] { DecodePng(png); });
        Report(state, peak, baseline);
    }
}
// One iteration, because a peak is not a time that gains from averaging and each pass would
// overwrite the counters.
BENCHMARK(BM_HugePicture20000Square)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LargestAcceptedPicture(benchmark::State& state) {
    // At three bytes a pixel the unpacked rows come to 108 MB.
    const std::string png = BlackPng(6000, 6000);  // 36 megapixels, scaled to its box
    for (auto _ : state) {
        double baseline = ChildPeakMb([] {});
        double peak = ChildPeakMb([&] { DecodePng(png); });
        Report(state, peak, baseline);
    }
}
BENCHMARK(BM_LargestAcceptedPicture)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

/*
 * Turns mono float samples into complete Ogg Vorbis, MP3 or WAV files in memory. The three public
 * methods differ in the format and settings they pass to Encode, which lets libsndfile write into
 * a MemoryFile through callbacks. Ogg output then takes a second pass that rewrites the serial
 * number and checksum of each page in place. Failures surface as std::runtime_error, so a caller
 * gets a whole file or an exception.
 */
#include "tools/make-content/AudioFile.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

namespace makecontent {

namespace {

// A growable in-memory file behind libsndfile's virtual I/O.
struct MemoryFile {
    std::vector<uint8_t> bytes;
    sf_count_t position = 0;

    static sf_count_t Length(void* self) {
        return static_cast<sf_count_t>(static_cast<MemoryFile*>(self)->bytes.size());
    }
    // A target before the start is clamped to 0, but one past the end is accepted: Read then
    // yields 0 bytes, and Write fills the gap with zeros.
    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        auto* file = static_cast<MemoryFile*>(self);
        sf_count_t base = 0;
        if (whence == SEEK_CUR) base = file->position;
        if (whence == SEEK_END) base = static_cast<sf_count_t>(file->bytes.size());
        file->position = std::max<sf_count_t>(0, base + offset);
        return file->position;
    }
    static sf_count_t Read(void* out, sf_count_t count, void* self) {
        auto* file = static_cast<MemoryFile*>(self);
        const sf_count_t size = static_cast<sf_count_t>(file->bytes.size());
        const sf_count_t n = std::max<sf_count_t>(0, std::min(count, size - file->position));
        if (n > 0) std::memcpy(out, file->bytes.data() + file->position, static_cast<size_t>(n));
        file->position += n;
        return n;
    }
    // Overwrites in place and grows the buffer only past its end, so headers can be patched after
    // seeking back. With 12 bytes held, writing 4 at position 10 gives end 14 and adds two.
    static sf_count_t Write(const void* in, sf_count_t count, void* self) {
        auto* file = static_cast<MemoryFile*>(self);
        const size_t end = static_cast<size_t>(file->position + count);
        if (end > file->bytes.size()) file->bytes.resize(end);
        std::memcpy(file->bytes.data() + file->position, in, static_cast<size_t>(count));
        file->position += count;
        return count;
    }
    static sf_count_t Tell(void* self) { return static_cast<MemoryFile*>(self)->position; }
};

// A negative quality or compression means "not set" and skips its commands, leaving the library's
// defaults. Settings are applied before the first write, because the encoder is set up from them.
std::vector<uint8_t> Encode(const std::vector<float>& samples, int sampleRate, int format,
                            double quality, double compression = -1.0) {
    MemoryFile file;
    SF_VIRTUAL_IO io{MemoryFile::Length, MemoryFile::Seek, MemoryFile::Read, MemoryFile::Write,
                     MemoryFile::Tell};
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = format;
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!sf) throw std::runtime_error(std::string("sf_open_virtual: ") + sf_strerror(nullptr));
    // Samples beyond full scale are clipped; without this, conversion to integers could wrap them
    // into loud clicks.
    sf_command(sf, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    if (quality >= 0) sf_command(sf, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    if (compression >= 0) {
        int mode = SF_BITRATE_MODE_CONSTANT;
        sf_command(sf, SFC_SET_BITRATE_MODE, &mode, sizeof(mode));
        sf_command(sf, SFC_SET_COMPRESSION_LEVEL, &compression, sizeof(compression));
    }
    // Small blocks: handed one huge block, the Vorbis encoder shifts its whole buffer after
    // every frame it analyses.
    constexpr size_t kBlock = 4096;
    bool ok = true;
    // One channel makes a frame equal to a sample, so 10000 samples go out as 4096, 4096 and 1808.
    // Empty input skips the loop.
    for (size_t at = 0; at < samples.size() && ok; at += kBlock) {
        const sf_count_t n = static_cast<sf_count_t>(std::min(kBlock, samples.size() - at));
        ok = sf_writef_float(sf, samples.data() + at, n) == n;
    }
    // sf_close stands first in the condition so the handle is released even after a failed write.
    // It also flushes the last data into the buffer, so the bytes are complete only after it.
    if (sf_close(sf) != 0 || !ok) throw std::runtime_error("audio encoding failed");
    return std::move(file.bytes);
}

// Table for a CRC that takes the highest bit first, built once on first use. Entry 1 shifts its
// bit to the top in seven steps and the eighth leaves 0x04C11DB7.
const std::array<uint32_t, 256>& OggCrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

// Walks from page to page using the lengths in each header: 27 fixed bytes, the segment table,
// then the body. Two segments of 255 and 10 bytes make a page of 27 + 2 + 265 = 294.
void SetOggSerial(std::vector<uint8_t>& bytes, uint32_t serial) {
    const auto& crcTable = OggCrcTable();
    size_t at = 0;
    while (at + 27 <= bytes.size()) {
        if (std::memcmp(&bytes[at], "OggS", 4) != 0) throw std::runtime_error("bad Ogg page");
        const size_t segments = bytes[at + 26];
        if (at + 27 + segments > bytes.size()) throw std::runtime_error("truncated Ogg page");
        size_t body = 0;
        for (size_t s = 0; s < segments; ++s) body += bytes[at + 27 + s];
        const size_t length = 27 + segments + body;
        if (at + length > bytes.size()) throw std::runtime_error("truncated Ogg page");
        // Both fields are little-endian. The checksum covers the whole page with its own field as
        // zero, so that field is cleared before the sum is taken.
        for (int b = 0; b < 4; ++b) {
            bytes[at + 14 + b] = static_cast<uint8_t>(serial >> (8 * b));
            bytes[at + 22 + b] = 0;
        }
        uint32_t crc = 0;
        for (size_t i = 0; i < length; ++i) {
            crc = (crc << 8) ^ crcTable[((crc >> 24) ^ bytes[at + i]) & 0xFF];
        }
        for (int b = 0; b < 4; ++b) bytes[at + 22 + b] = static_cast<uint8_t>(crc >> (8 * b));
        at += length;
    }
}

}  // namespace

std::vector<uint8_t> AudioFile::EncodeOgg(const std::vector<float>& samples, int sampleRate,
                                          double quality, uint32_t serial) {
    auto bytes = Encode(samples, sampleRate, SF_FORMAT_OGG | SF_FORMAT_VORBIS, quality);
    SetOggSerial(bytes, serial);
    return bytes;
}

std::vector<uint8_t> AudioFile::EncodeMp3(const std::vector<float>& samples, int sampleRate,
                                          double compression) {
    return Encode(samples, sampleRate, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, -1.0,
                  compression);
}

std::vector<uint8_t> AudioFile::EncodeWav(const std::vector<float>& samples, int sampleRate) {
    return Encode(samples, sampleRate, SF_FORMAT_WAV | SF_FORMAT_PCM_16, -1.0);
}

}  // namespace makecontent

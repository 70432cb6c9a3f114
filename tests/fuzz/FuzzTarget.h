#pragma once
// One reader of outside input under test, written once for two builds: with clang's libFuzzer
// (VYR_FUZZ) the body is the fuzzer's entry point; in the normal build it registers under its
// name so that the replay program runs the stored corpus through it.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vyr_fuzz {

using Body = void (*)(std::string_view input);
bool Register(const char* name, Body body);

}  // namespace vyr_fuzz

#ifdef VYR_LIBFUZZER
#define VYR_FUZZ_ENTRY(name)                                                            \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        FuzzBody_##name({reinterpret_cast<const char*>(data), size});                   \
        return 0;                                                                       \
    }
#else
#define VYR_FUZZ_ENTRY(name)                                    \
    [[maybe_unused]] static const bool fuzz_registered_##name = \
        vyr_fuzz::Register(#name, &FuzzBody_##name);
#endif

#define VYR_FUZZ_TARGET(name)                            \
    static void FuzzBody_##name(std::string_view input); \
    VYR_FUZZ_ENTRY(name)                                 \
    static void FuzzBody_##name(std::string_view input)

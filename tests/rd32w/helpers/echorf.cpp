// The echo remote function library of the agent tests: "TXWQRHOM" hands the
// input back as its output and returns the number of its calls so far. An
// input beginning with "neg:" reports the output length -3 instead. The
// tests read the count and the last input through the other exports.
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

int32_t calls = 0;
std::vector<uint8_t> last;
std::vector<uint8_t> output;

} // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t TXWQRHOM(const uint8_t* input, int32_t* inputLength, const uint8_t** out,
                                                        int32_t* outLength, int32_t* workArea)
{
    ++calls;
    ++*workArea;
    const int32_t n = *inputLength > 0 ? *inputLength : 0;
    last.assign(input, input + n);
    if (n >= 4 && std::memcmp(input, "neg:", 4) == 0) {
        *outLength = -3;
        return calls;
    }
    // The termination call has no place for an output.
    if (!out)
        return calls;
    output = last;
    *out = output.data();
    *outLength = n;
    return calls;
}

__attribute__((visibility("default"))) int32_t kwbEchoCalls()
{
    return calls;
}

// The last input's length, and up to capacity of its bytes.
__attribute__((visibility("default"))) int32_t kwbEchoLastInput(uint8_t* bytes, int32_t capacity)
{
    const auto n = static_cast<int32_t>(last.size());
    std::memcpy(bytes, last.data(), static_cast<size_t>(n < capacity ? n : capacity));
    return n;
}

__attribute__((visibility("default"))) void kwbEchoReset()
{
    calls = 0;
    last.clear();
}
}

// The stream cipher under which expected answers are held, so that the answer
// is never kept or stored in the clear.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace xiaoxi {

class AnswerCipher {
public:
    // Starts from the key set when the program was built.
    AnswerCipher();
    explicit AnswerCipher(std::string_view key);

    // RC4 started afresh from the key's schedule on every call; applying it
    // twice gives the input back, and equal inputs always give equal bytes.
    std::string apply(std::string_view bytes) const;

private:
    // The key schedule, made once: an export deciphers a million answers.
    std::array<unsigned char, 256> schedule_;
};

}  // namespace xiaoxi

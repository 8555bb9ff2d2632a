// The stream cipher under which expected answers are held, so that the answer
// is never kept or stored in the clear.
#pragma once

#include <string>
#include <string_view>

namespace xiaoxi {

class AnswerCipher {
public:
    // Starts from the key set when the program was built.
    AnswerCipher();
    explicit AnswerCipher(std::string_view key);

    // RC4 with a fresh key schedule on every call; applying it twice gives the
    // input back, and equal inputs always give equal bytes.
    std::string apply(std::string_view bytes) const;

private:
    std::string key_;
};

}  // namespace xiaoxi

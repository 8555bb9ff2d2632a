#include "engine/answer_cipher.h"

#include <array>
#include <cstddef>
#include <numeric>
#include <utility>

#include "build_settings.h"

namespace xiaoxi {
namespace {

// RC4 is undefined for a key without bytes; a single zero byte gives the same
// key schedule as a key of zero bytes of any length, so it is the natural
// stand-in.
constexpr char kStandInForEmptyKey = '\0';

using CipherState = std::array<unsigned char, 256>;
constexpr std::size_t kStateSize = std::tuple_size_v<CipherState>;

CipherState scheduleKey(std::string_view key) {
    if (key.empty()) {
        key = std::string_view(&kStandInForEmptyKey, 1);
    }
    CipherState state;
    std::iota(state.begin(), state.end(), 0);
    unsigned char j = 0;
    for (std::size_t i = 0; i < kStateSize; ++i) {
        j = static_cast<unsigned char>(j + state[i] +
                                       static_cast<unsigned char>(key[i % key.size()]));
        std::swap(state[i], state[j]);
    }
    return state;
}

}  // namespace

AnswerCipher::AnswerCipher()
    : AnswerCipher(std::string(1, static_cast<char>(build::answerCipherKey))) {}

AnswerCipher::AnswerCipher(std::string_view key) : schedule_(scheduleKey(key)) {}

std::string AnswerCipher::apply(std::string_view bytes) const {
    CipherState state = schedule_;
    std::string result(bytes);
    // The indices are bytes so that their sums wrap modulo the state size.
    unsigned char i = 0;
    unsigned char j = 0;
    for (char& byte : result) {
        ++i;
        j = static_cast<unsigned char>(j + state[i]);
        std::swap(state[i], state[j]);
        const unsigned char keystream = state[static_cast<unsigned char>(state[i] + state[j])];
        byte = static_cast<char>(static_cast<unsigned char>(byte) ^ keystream);
    }
    return result;
}

}  // namespace xiaoxi

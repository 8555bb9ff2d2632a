/*
 * Tests AnswerCipher, an RC4 cipher whose apply both enciphers and deciphers, since it XORs the
 * input with a keystream that starts afresh on each call. Parameterized cases check known key,
 * plaintext and ciphertext triples in both directions. The rest check round trips, unchanged
 * length with zero and high bytes, equal output for equal input, that the built-in key changes the
 * text, and how an empty key behaves.
 */
#include "engine/answer_cipher.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace xiaoxi {
namespace {

struct PublishedVector {
    const char* name;
    std::string_view key;
    std::string_view plaintext;
    std::string_view ciphertext;
};

class AnswerCipherVectorTest : public ::testing::TestWithParam<PublishedVector> {};

TEST_P(AnswerCipherVectorTest, EnciphersAndDeciphersThePublishedBytes) {
    // Either direction works with one apply, since the same keystream is XORed in both.
    const AnswerCipher cipher(GetParam().key);
    EXPECT_EQ(cipher.apply(GetParam().plaintext), GetParam().ciphertext);
    EXPECT_EQ(cipher.apply(GetParam().ciphertext), GetParam().plaintext);
}

const PublishedVector kPublishedVectors[] = {
    {"KeyPlaintext", "Key", "Plaintext", "\xBB\xF3\x16\xE8\xD9\x40\xAF\x0A\xD3"},
    {"WikiPedia", "Wiki", "pedia", "\x10\x21\xBF\x04\x20"},
    {"SecretAttackAtDawn", "Secret", "Attack at dawn",
     "\x45\xA0\x1F\x64\x5F\xC3\x5B\x38\x35\x52\x54\x4B\x9B\xF5"},
};

// The name generator uses each row's name as the test name, and googletest accepts only letters,
// digits and underscores there, which is why the names have no spaces.
INSTANTIATE_TEST_SUITE_P(Rc4, AnswerCipherVectorTest, ::testing::ValuesIn(kPublishedVectors),
                         [](const ::testing::TestParamInfo<PublishedVector>& row) {
                             return std::string(row.param.name);
                         });

// Answer texts as they are held, plus bytes beyond them that the cipher must
// carry unchanged in length and value: a zero byte and bytes above 0x7F.
const std::string_view kSampleInputs[] = {
    "0.33",
    "-3",
    "1e+21",
    "0.30000000000000004",
    std::string_view("1\0"
                     "2",
                     3),
    std::string_view("\xFF\x80\x00\x7F", 4),
};

TEST(AnswerCipherTest, ApplyingTwiceGivesTheInputBack) {
    // Default-constructed, so it uses the built-in key.
    const AnswerCipher builtIn;
    const AnswerCipher explicitKey("Key");
    for (const std::string_view input : kSampleInputs) {
        EXPECT_EQ(builtIn.apply(builtIn.apply(input)), input);
        EXPECT_EQ(explicitKey.apply(explicitKey.apply(input)), input);
    }
}

TEST(AnswerCipherTest, OutputHasTheLengthOfTheInput) {
    const AnswerCipher cipher;
    for (const std::string_view input : kSampleInputs) {
        EXPECT_EQ(cipher.apply(input).size(), input.size());
    }
    EXPECT_EQ(cipher.apply(""), "");
}

TEST(AnswerCipherTest, EqualAnswersGiveEqualBytes) {
    const AnswerCipher cipher;
    const std::string first = cipher.apply("0.33");
    // A second call on the same object gives the same bytes, so no keystream state carries over
    // between calls.
    EXPECT_EQ(cipher.apply("0.33"), first);
    // A fresh default instance agrees, so the built-in key is the same every time.
    EXPECT_EQ(AnswerCipher().apply("0.33"), first);
}

TEST(AnswerCipherTest, ZeroByteSurvivesTheRoundTrip) {
    const std::string_view withZero(
        "4\0"
        "2",
        3);
    const AnswerCipher cipher;
    const std::string deciphered = cipher.apply(cipher.apply(withZero));
    ASSERT_EQ(deciphered.size(), 3u);
    EXPECT_EQ(deciphered[1], '\0');
}

TEST(AnswerCipherTest, BuiltInKeyHidesTheAnswer) {
    const AnswerCipher cipher;
    const std::string held = cipher.apply("0.33");
    EXPECT_NE(held, "0.33");
    EXPECT_EQ(cipher.apply(held), "0.33");
}

// RC4 needs at least one key byte; an empty key behaves as one zero byte.
TEST(AnswerCipherTest, EmptyKeyActsAsOneZeroByte) {
    const AnswerCipher empty("");
    const AnswerCipher zeroByte(std::string_view("\0", 1));
    EXPECT_EQ(empty.apply("0.33"), zeroByte.apply("0.33"));
    // A zero-byte key still yields a keystream that changes the text.
    EXPECT_NE(empty.apply("0.33"), "0.33");
}

TEST(AnswerCipherTest, DifferentKeysGiveDifferentBytes) {
    EXPECT_NE(AnswerCipher("Key").apply("0.33"), AnswerCipher("Wiki").apply("0.33"));
}

}  // namespace
}  // namespace xiaoxi

// The Base64 codec of the second check value.
#include "outcome/Base64.h"

#include <gtest/gtest.h>

namespace six {
namespace {

TEST(Base64Test, RfcVectorsBothWays) {
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"},
                                                           {"2999882", "Mjk5OTg4Mg=="}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(base64Encode(plain), encoded);
        EXPECT_EQ(base64Decode(encoded), std::optional<std::string>(plain)) << encoded;
    }
}

TEST(Base64Test, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    for (size_t len = 0; len <= 5; ++len)
        EXPECT_EQ(base64Decode(base64Encode(all.substr(250, len))), all.substr(250, len));
    EXPECT_EQ(base64Decode(base64Encode(all)), all);
}

TEST(Base64Test, RejectsWhatIsNotBase64) {
    const char* bad[] = {
        "0",        // the default of a missing "A2"
        "Zg=",      // length not a multiple of four
        "Zg==Zg==", // padding before the end
        "Zm9v YmFy", "Zm9v\n", "Zm-v", "Zm_v", "====", "Z===", "=Zg=",
        "Zh==", // bits under the padding not zero
        "Zm9=",
    };
    for (const char* text : bad)
        EXPECT_EQ(base64Decode(text), std::nullopt) << text;
}

} // namespace
} // namespace six

// Functions found in a shared library when first asked for.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "platform/shared_library.h"

namespace {

TEST(SharedLibraryTest, AFunctionOfALibraryIsFoundAndCalled) {
    std::string why;
    // The lookup returns an untyped pointer, so the cast must repeat the exact signature of
    // strlen; nothing checks it.
    auto length = reinterpret_cast<std::size_t (*)(const char*)>(LibraryFunction("libc.so.6", "strlen", why));
    ASSERT_NE(length, nullptr) << why;
    EXPECT_EQ(length("reply"), 5u);
    // Asking again must give the same address as the first time.
    EXPECT_EQ(LibraryFunction("libc.so.6", "strlen", why), reinterpret_cast<void*>(length));
}

TEST(SharedLibraryTest, AMissingLibraryOrFunctionSaysWhich) {
    const struct {
        const char* library;
        const char* function;
    } cases[] = {
        {"libkvx-not-there.so.1", "strlen"},
        {"libc.so.6", "kvx_not_there"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(LibraryFunction(c.library, c.function, why), nullptr) << c.library;
        // Comparing with std::string compares text, not pointers. A row asking for strlen has the
        // missing library, so the message must name the library; the other row must name the
        // function.
        EXPECT_NE(why.find(c.function == std::string("strlen") ? c.library : c.function), std::string::npos)
            << why;
    }
}

}  // namespace

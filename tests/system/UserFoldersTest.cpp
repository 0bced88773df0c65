// The user's folders: the XDG variable when it holds an absolute path, else the place in the
// home folder, and none at all without either.
#include "system/UserFolders.h"

#include "support/Environment.h"

#include <gtest/gtest.h>

namespace six::sys {
namespace {

TEST(UserFoldersTest, TheVariableWhenAbsoluteElseTheHomeElseNone) {
    struct Case {
        const char* xdg;  // XDG_DATA_HOME and XDG_CACHE_HOME, nullptr for unset
        const char* home; // HOME, nullptr for unset
        const char* data; // the data folder, nullptr for none
        const char* cache;
    } cases[] = {
        {"/elsewhere", "/home/p", "/elsewhere/sixsquares", "/elsewhere/sixsquares"},
        {"relative/place", "/home/p", "/home/p/.local/share/sixsquares",
         "/home/p/.cache/sixsquares"},
        {"", "/home/p", "/home/p/.local/share/sixsquares", "/home/p/.cache/sixsquares"},
        {nullptr, "/home/p", "/home/p/.local/share/sixsquares", "/home/p/.cache/sixsquares"},
        {"/elsewhere", nullptr, "/elsewhere/sixsquares", "/elsewhere/sixsquares"},
        {nullptr, nullptr, nullptr, nullptr},
        {nullptr, "", nullptr, nullptr},
        {"relative", nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        const test::ScopedEnv data("XDG_DATA_HOME", c.xdg);
        const test::ScopedEnv cache("XDG_CACHE_HOME", c.xdg);
        const test::ScopedEnv home("HOME", c.home);
        std::string why;
        const auto d = userDataFolder(why);
        EXPECT_EQ(d ? d->string() : "(none)", c.data ? c.data : "(none)");
        EXPECT_EQ(why.empty(), d.has_value());
        why.clear();
        const auto k = userCacheFolder(why);
        EXPECT_EQ(k ? k->string() : "(none)", c.cache ? c.cache : "(none)");
        if (!k) {
            EXPECT_EQ(why, "neither HOME nor an absolute XDG_CACHE_HOME is set");
        }
    }
}

} // namespace
} // namespace six::sys

// A scratch folder for one test, and environment variables changed for the
// test only: both go when the object does, the variables back to what they
// were. Tests that read the user's files (settings, recent lists) point HOME
// and the XDG folders into the scratch folder, so they never touch the real
// ones and never see what another test left.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>

class ScratchEnvironment {
public:
    ScratchEnvironment()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantor-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_root = std::filesystem::canonical(pattern).string();
        else
            ADD_FAILURE() << "no scratch folder could be made from " << pattern;
    }
    ~ScratchEnvironment()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        std::error_code ignored;
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ignored);
    }
    ScratchEnvironment(const ScratchEnvironment&) = delete;
    ScratchEnvironment& operator=(const ScratchEnvironment&) = delete;

    // The scratch folder's canonical path; empty if it could not be made.
    const std::string& Root() const { return m_root; }

    void Set(const std::string& name, const std::string& value)
    {
        Save(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void Unset(const std::string& name)
    {
        Save(name);
        ::unsetenv(name.c_str());
    }

    // A home of its own in the scratch folder, with the XDG folders where a
    // fresh account has them; returns its path.
    std::string MakeHome(const std::string& under = "home")
    {
        const std::string home = m_root + "/" + under;
        std::filesystem::create_directories(home);
        Set("HOME", home);
        Set("XDG_CONFIG_HOME", home + "/.config");
        Set("XDG_DATA_HOME", home + "/.local/share");
        return home;
    }

private:
    // Keeps a variable's value from before its first change.
    void Save(const std::string& name)
    {
        if (m_saved.count(name))
            return;
        const char* value = std::getenv(name.c_str());
        m_saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }

    std::string m_root;
    std::map<std::string, std::optional<std::string>> m_saved;
};

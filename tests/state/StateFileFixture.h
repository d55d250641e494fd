#pragma once

#include "state/Functions.h"
#include "support/FirstDifference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

inline Bytes Pattern(std::size_t Size)
{
    Bytes Data(Size);
    for (std::size_t I = 0; I < Size; ++I)
        Data[I] = static_cast<unsigned char>(I * 7 + 3);
    return Data;
}

// Paths travel as UTF-8, as the program hands them over.
inline std::string Utf8(const fs::path& Path)
{
    const std::u8string Text = Path.u8string();
    return std::string(Text.begin(), Text.end());
}

inline fs::path FromUtf8(const std::string& Path)
{
    return fs::path(std::u8string(Path.begin(), Path.end()));
}

inline void WriteFile(const std::string& Path, const Bytes& Data)
{
    std::ofstream(FromUtf8(Path), std::ios::binary)
        .write(reinterpret_cast<const char*>(Data.data()), static_cast<std::streamsize>(Data.size()));
}

inline Bytes ReadFile(const std::string& Path)
{
    std::ifstream In(FromUtf8(Path), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(In), {});
}

// Whether a file's bytes are the expected ones; where not, says where.
inline ::testing::AssertionResult SameBytes(const Bytes& Actual, const Bytes& Expected)
{
    const std::string Difference = FirstDifference(Actual, Expected);
    if (Difference.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Difference;
}

// Checks the exception's class and its message, and where given the
// system's code for the cause.
template <typename E>
void ExpectFailure(const std::function<void()>& Call, const std::string& Message,
                   std::optional<int> SystemError = std::nullopt)
{
    try {
        Call();
        ADD_FAILURE() << "nothing was raised";
    } catch (const E& Error) {
        EXPECT_EQ(Error.Message(), Message);
        if (SystemError) {
            EXPECT_EQ(Error.SystemError(), *SystemError);
        }
    } catch (const std::exception& Other) {
        ADD_FAILURE() << "wrong exception: " << Other.what();
    }
}

// How many files, handles or descriptors this process holds open now.
int OpenHandles();

// Another program that writes Values at Offsets while it holds the file
// alone, under the same rules as ours but without waiting: false, with
// nothing written, when the file is held.
bool WriteAlone(const std::string& Path, const std::vector<std::size_t>& Offsets, const Bytes& Values);

// Each test gets a folder of its own, open to other users so that a child
// that drops root can still reach the files in it; and no test may leave a
// file open.
class StateFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device Random;
        Dir = fs::temp_directory_path() / ("qz-state-" + std::to_string(Random()) + std::to_string(Random()));
        ASSERT_TRUE(fs::create_directory(Dir));
        fs::permissions(Dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        File = Utf8(Dir / "game.st0");
        HandlesBefore = OpenHandles();
    }

    void TearDown() override
    {
        EXPECT_EQ(OpenHandles(), HandlesBefore) << "a file was left open";
        std::error_code Ignored;
        fs::remove_all(Dir, Ignored);
    }

    fs::path Dir;
    std::string File;
    int HandlesBefore = 0;
};

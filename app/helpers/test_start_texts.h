#pragma once

// What the student is told when a test cannot be started (start checks and test cards alike).
namespace app::test_start_texts {

inline constexpr const char* notStarted = "Test hasn't started yet";
inline constexpr const char* ended = "Test has ended";
inline constexpr const char* clockOff =
    "This test requires your device's time to be set automatically. Please adjust your settings and try again.";
inline constexpr const char* noAttemptsLeft = "You've reached the limit for the maximum no. of attempts for this test.";
inline constexpr const char* notPublished = "Test not published yet";
inline constexpr const char* purchaseFirst = "You have to purchase the test series to attempt";
inline constexpr const char* invalidPassword = "Invalid Password";
// A check that could not be made: the start stops and says so instead of doing nothing.
inline constexpr const char* clockUnchecked = "Could not check the time with the network. Please check your connection and try again.";
inline constexpr const char* attemptsUnchecked = "Could not check your attempts for this test. Please try again.";

}  // namespace app::test_start_texts

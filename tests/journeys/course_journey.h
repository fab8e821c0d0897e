#pragma once

#include <functional>
#include <optional>
#include <string>

#include "tests/journeys/journey_fixture.h"

namespace journeys {

constexpr const char* kLecture = "Mole Concept: lecture";

// The bought classic course "Chemistry Notes" and its lecture, reached from the home shell.
class CourseJourney : public JourneyFixture {
 protected:
  void openCourse() {
    signIn();
    openCourseFromHome();
  }

  void openCourseFromHome() {
    click(text("My Courses"));
    waitFor(text("Chemistry Notes"));
    // The course's own card is the last one; its button is scrolled clear of the bottom bar.
    const Shown course = reveal(text("Chemistry Notes"));
    for (int turn = 0; turn < 10; ++turn) {
      const auto buttons = findAll(text("View Course"));
      if (!buttons.empty() && buttons.back().reachable && buttons.back().screen.top() > course.screen.top() - 400) break;
      display().wheel(course.centre(), -1);
      settle(2'000);
    }
    const auto buttons = findAll(text("View Course"));
    if (buttons.empty() || !buttons.back().reachable) fail("the course's \"View Course\" cannot be reached");
    clickOn(buttons.back());
    openTopic("Physical Chemistry", "Mole Concept");
    waitFor(text(kLecture));
  }

  // From the topic's list back to the course's subjects.
  void backToSubjects() {
    key("Escape");
    // The topic's own page carries its name too: the list's title says the first step is done.
    waitFor(text("Select Topic"));
    key("Escape");
  }

  void openTopic(const std::string& subject, const std::string& topic) {
    click(text(subject));
    click(text(topic));
    shot("topic");
  }

  Shown openLecture() {
    click(text(kLecture));
    // A lesson in two qualities asks which one first.
    pollUntil([&] { return !findAll(text("Select Quality")).empty() || !findAll(ofType("KsPlayerView")).empty(); });
    if (!findAll(text("Select Quality")).empty()) click(text("360p"));
    const Shown video = waitFor(ofType("KsPlayerView"));
    shot("lecture");
    return video;
  }

  // The player's side panel (title, actions, timestamps) opens from the round button over the
  // picture; it starts closed.
  void openSidePanel() {
    click(withKey("ks-player-button"));
    waitFor(icon("close"));
  }

  // The player's clock, read where the student reads it (the pointer over the picture brings
  // the tool bar back).
  std::optional<int> clock(const Shown& video) {
    display().moveTo(video.screen.center() + QPoint(1, 0));
    display().moveTo(video.screen.center());
    const auto labels = findAll(native("timeLabel"));
    return labels.empty() ? std::nullopt : clockSeconds(labels.front().text);
  }

  // Waits until the clock reads a time that `holds`.
  int waitForClock(const Shown& video, const std::function<bool(int)>& holds, const std::string& what) {
    std::optional<int> seen;
    if (!pollUntil([&] { return (seen = clock(video)) && holds(*seen); })) fail("the clock never read " + what + (seen ? " (it read " + std::to_string(*seen) + " s)" : " (no clock)"));
    return *seen;
  }
};

}  // namespace journeys

/*
 * Checks the notification history and the list of completed downloads kept in the local store. An
 * addition reads the stored list, skips a duplicate, stamps and appends the entry, drops the
 * oldest beyond one hundred and raises the unseen count. Most tests await each addition to fix the
 * order, while one starts several together to show that none is lost.
 */
#include "app/models/json.h"
#include "tests/app/storage/store_fixture.h"

namespace {

using app::models::PushNotification;
using app::storage::LocalRepo;
using storage_test::StoreTest;

// The defaults make two calls with the same id equal in id, title and body, which makes the second
// a duplicate. Fields not set here stay at their defaults.
PushNotification notification(std::string id, std::string title = "Title", std::string body = "Body") {
  PushNotification n;
  n.notificationId = std::move(id);
  n.notificationTitle = std::move(title);
  n.body = std::move(body);
  return n;
}

class HistoryTest : public StoreTest {
 protected:
  std::int64_t unseen() {
    return await(LocalRepo::sharedPreferences().getInt("unseen_notifications_count")).value_or(0);
  }
  // An entry without an id is shown as "-", so the result keeps one item per stored entry.
  std::vector<std::string> ids() {
    std::vector<std::string> result;
    for (const auto& n : await(repo_.getNotifications())) result.push_back(n.notificationId.value_or("-"));
    return result;
  }
};

TEST_F(HistoryTest, KeepsOneEntryPerIdTitleAndBody) {
  await(repo_.addNotification(notification("1")));
  auto sameButOtherImage = notification("1");
  sameButOtherImage.image = "https://img";
  sameButOtherImage.itemtype = app::models::NotificationType::store;
  await(repo_.addNotification(sameButOtherImage));
  EXPECT_EQ(ids(), std::vector<std::string>{"1"});
  EXPECT_EQ(unseen(), 1) << "a duplicate is not counted";

  // Differing in any one of the three makes a new entry; two missing values are equal.
  await(repo_.addNotification(notification("1", "Other title")));
  await(repo_.addNotification(notification("1", "Title", "Other body")));
  PushNotification bare;
  await(repo_.addNotification(bare));
  await(repo_.addNotification(bare));
  // Six additions with two duplicates leave four: the first entry, the one with another title, the
  // one with another body, and a single bare one.
  EXPECT_EQ(await(repo_.getNotifications()).size(), 4u);
  EXPECT_EQ(unseen(), 4);
}

TEST_F(HistoryTest, HoldsTheNewestHundredOldestFirst) {
  for (int i = 1; i <= 99; ++i) await(repo_.addNotification(notification(std::to_string(i))));
  EXPECT_EQ(ids().size(), 99u);
  // The hundredth entry still fits, so "1" remains at the front. Only the next addition pushes it
  // out.
  await(repo_.addNotification(notification("100")));
  EXPECT_EQ(ids().size(), 100u);
  EXPECT_EQ(ids().front(), "1");

  // Moves the clock so that the new stamp is strictly later; entries stored at the same moment
  // would tie and fail the last check.
  loop_.advance(std::chrono::seconds(30));
  await(repo_.addNotification(notification("101")));
  auto history = await(repo_.getNotifications());
  ASSERT_EQ(history.size(), 100u);
  EXPECT_EQ(history.front().notificationId, "2") << "the oldest went";
  EXPECT_EQ(history.back().notificationId, "101") << "the newest is last in stored order";
  // With 100 entries, size() - 2 is index 98, which holds id "100", the entry stored just before
  // the clock moved.
  EXPECT_GT(*history.back().receivedAt, *history[history.size() - 2].receivedAt);
}

TEST_F(HistoryTest, StampsEachEntryWithTheTimeItIsStored) {
  auto n = notification("1");
  // This value must be overwritten when the entry is stored.
  n.receivedAt = 5;
  await(repo_.addNotification(n));
  const auto expected = std::chrono::duration_cast<std::chrono::milliseconds>(
                            loop_.wallNow().time_since_epoch()).count();
  EXPECT_EQ(await(repo_.getNotifications()).at(0).receivedAt, expected);
}

// Two additions and two download completions issued together, before the store has opened:
// each reads the list before the other has written it unless they take turns.
TEST_F(HistoryTest, OverlappingAppendsAreBothKept) {
  auto first = repo_.addNotification(notification("a"));
  auto second = repo_.addNotification(notification("b"));
  LocalRepo::markDownloadAsComplete("task-1");
  LocalRepo::markDownloadAsComplete("task-2");
  // A repeated completion does not add a second entry, so task-1 keeps its first place in the
  // list.
  LocalRepo::markDownloadAsComplete("task-1");
  await(std::move(first));
  await(std::move(second));
  // The completion marks are not awaited, so their writes need this to finish before the list is
  // read.
  settle();
  EXPECT_EQ(ids(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(unseen(), 2);
  EXPECT_EQ(await(LocalRepo::getDownloadedStatus()), (std::vector<std::string>{"task-1", "task-2"}));
  EXPECT_EQ(await(LocalRepo::getDownloadStatus("task-2")), true);
}

// The flag lives under the task's own id, so a failure can be recorded without touching the list
// of completed tasks.
TEST_F(HistoryTest, FailedDownloadsAreFlaggedButNotListed) {
  LocalRepo::markDownloadAsFailed("task-9");
  EXPECT_EQ(await(LocalRepo::getDownloadStatus("task-9")), false);
  EXPECT_TRUE(await(LocalRepo::getDownloadedStatus()).empty());
}

TEST_F(HistoryTest, ClearingTheHistoryLeavesAnEmptyList) {
  await(repo_.addNotification(notification("1")));
  // The row is not removed but rewritten as an empty JSON list, so the key is still on disk
  // afterwards.
  repo_.clearNotification();
  EXPECT_TRUE(await(repo_.getNotifications()).empty());
  EXPECT_EQ(rowsOnDisk().at("push_notifications"), "[]");
}

}  // namespace

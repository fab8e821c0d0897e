#pragma once

#include <string>

#include "app/models/content/job_alert_records.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The categories of the job alerts.
namespace JobCategory {
inline constexpr const char* vacancy = "1";
inline constexpr const char* result = "2";
inline constexpr const char* admitCard = "3";
}  // namespace JobCategory

// One category's alerts, asked for when the list is first shown.
class JobAlertList : public engine::StatefulView {
 public:
  explicit JobAlertList(bool showAppBar) : showAppBar(showAppBar) {}
  bool showAppBar;
  std::unique_ptr<engine::StateBase> createState() const override;

  virtual std::string category() const = 0;
  virtual std::string emptyText() const = 0;
  // Above the list: the vacancies' heading.
  virtual std::string heading() const { return {}; }
};

class JobAlertVacancy final : public JobAlertList {
 public:
  explicit JobAlertVacancy(std::string heading = {}, bool showAppBar = false) : JobAlertList(showAppBar), heading_(std::move(heading)) {}
  std::string category() const override { return JobCategory::vacancy; }
  std::string emptyText() const override { return "No Vacancy"; }
  std::string heading() const override { return heading_; }

 private:
  std::string heading_;
};

class JobAlertResult final : public JobAlertList {
 public:
  explicit JobAlertResult(bool showAppBar = false) : JobAlertList(showAppBar) {}
  std::string category() const override { return JobCategory::result; }
  std::string emptyText() const override { return "No Results"; }
};

class JobAlertAdmitCard final : public JobAlertList {
 public:
  explicit JobAlertAdmitCard(bool showAppBar = false) : JobAlertList(showAppBar) {}
  std::string category() const override { return JobCategory::admitCard; }
  std::string emptyText() const override { return "No Admit Cards"; }
};

// The three categories as tabs: Vacancy, Result, Admit Card.
class JobAlertsCombinedScreen final : public engine::StatelessView {
 public:
  explicit JobAlertsCombinedScreen(std::string title) : title(std::move(title)) {}
  std::string title;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// One alert: its picture, its title and "View", which opens its link.
class VacancyCard final : public engine::StatelessView {
 public:
  explicit VacancyCard(models::JobData alert) : alert(std::move(alert)) {}
  models::JobData alert;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app

#pragma once

#include <memory>

#include "app/blocs/authentication/authentication_bloc.h"
#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/blocs/paid_courses/paid_courses_bloc.h"
#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/blocs/secondary_home/secondary_home_bloc.h"
#include "app/blocs/timetable_video/timetable_video_bloc.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/views/global_key.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "tests/app/api/api_fixture.h"

namespace app::testing {

// One sign-in screen as the app's first page, under the two app-wide sign-in blocs, against the
// devserver on the fake clock.
class ScreenFixture : public ApiFixture {
 protected:
  void TearDown() override {
    tester.reset();
    ApiFixture::TearDown();
  }

  void show(engine::ViewRef screen) {
    tester = std::make_unique<engine::ViewTester>(loop);
    auth = std::make_shared<AuthenticationBloc>(NetworkHelper());
    otp = std::make_shared<OtpAuthenticationBloc>(NetworkHelper());
    tester->pumpView(engine::MultiBlocProvider(
        {.providers = {engine::BlocProvider<AuthenticationBloc>({.create = [bloc = auth](engine::BuildContext&) { return bloc; }}),
                       engine::BlocProvider<OtpAuthenticationBloc>({.create = [bloc = otp](engine::BuildContext&) { return bloc; }}),
                       // The home that a sign-in leads to starts its dashboard loads.
                       engine::BlocProvider<DashboardBloc>({.create = [](engine::BuildContext&) {
                         return std::make_shared<DashboardBloc>(NetworkHelper());
                       }}),
                       engine::BlocProvider<PaidCoursesBloc>({.create = [](engine::BuildContext&) {
                         return std::make_shared<PaidCoursesBloc>(NetworkHelper());
                       }}),
                       engine::BlocProvider<SecondaryHomeBloc>(
                           {.create = [](engine::BuildContext&) { return std::make_shared<SecondaryHomeBloc>(); }}),
                       // and its Live Classes page the timetable.
                       engine::BlocProvider<TimetableVideoBloc>({.create = [](engine::BuildContext&) {
                         return std::make_shared<TimetableVideoBloc>(NetworkHelper());
                       }})},
         .child = engine::Application({.navigatorKey = navigatorKey, .home = std::move(screen)})}));
  }

  // Waits in real time (the fake clock stands still), drawing frames, until `done` holds.
  bool pumpUntil(const std::function<bool()>& done) { return tester->pumpUntil(done); }

  std::shared_ptr<AuthenticationBloc> auth;
  std::shared_ptr<OtpAuthenticationBloc> otp;
  engine::GlobalKey<engine::NavigatorState> navigatorKey;
  std::unique_ptr<engine::ViewTester> tester;
};

}  // namespace app::testing

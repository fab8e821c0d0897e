/*
 * Turns the provider templates into linkable code for the course blocs, whose complete types are
 * needed here because std::make_shared constructs them.
 */
#include "app/blocs/course_demo/course_demo_bloc.h"
#include "app/blocs/free_courses/free_courses_bloc.h"
#include "app/blocs/free_paid_course/free_paid_course_bloc.h"
#include "app/blocs/linked_courses/linked_courses_bloc.h"
#include "app/blocs/paid_courses/paid_courses_bloc.h"
#include "app/blocs/purchased_course/purchased_course_bloc.h"
#include "app/mirelo_providers_impl.h"

namespace app {

// The course catalogue's app-wide blocs: paid, free, bought and linked courses, demos.
template engine::ViewRef appWide<PaidCoursesBloc>(NetworkHelper);
template engine::ViewRef appWide<FreeCoursesBloc>(NetworkHelper);
template engine::ViewRef appWide<PurchasedCourseBloc>(NetworkHelper);
template engine::ViewRef appWide<FreePaidCourseBloc>(NetworkHelper);
template engine::ViewRef appWide<LinkedCoursesBloc>(NetworkHelper);
// Uses the overload without a NetworkHelper, so this bloc must be constructible with no arguments.
template engine::ViewRef appWide<CourseDemoBloc>();

}  // namespace app

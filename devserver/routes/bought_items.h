#pragma once

#include <httplib.h>

#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>

#include "devserver/data_store.h"
#include "devserver/purchase_book.h"

// What a student bought, as the back-end's lists answer it.
namespace devserver {

// The student a request is asked for: the User-ID header the app sends, else its `userid`.
std::string askingStudent(const httplib::Request& req);

// Every course of the sample (classic, free, linked and folder courses), for look-ups by id.
nlohmann::ordered_json sampleCourses(const DataStore& data);

// The student's purchases from the book as purchase-history records, oldest first (the "enc"
// invoice addresses still to be served).
nlohmann::ordered_json purchaseHistoryOf(const DataStore& data, const PurchaseBook& book, const std::string& userId);
// The records of the courses the student bought, as My Courses lists them.
nlohmann::ordered_json boughtCoursesOf(const DataStore& data, const PurchaseBook& book, const std::string& userId);
// Marks every course record in `value` (an object with "id" and "course_name") whose id is in
// `courseIds` as bought.
void markBoughtCourses(nlohmann::ordered_json& value, const std::set<std::string>& courseIds);

}  // namespace devserver

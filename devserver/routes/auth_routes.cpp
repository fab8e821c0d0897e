/*
 * Answers the sign-in, OTP, profile and password-reset calls of the app from the sample accounts.
 * A handler that needs accounts builds an Accounts for that request alone, looks a record up in it
 * by e-mail, phone, token or id, and replies with a trimmed copy of it. Edits go the other way:
 * the two profile handlers collect the changed fields and hand them to the AccountBook, from which
 * later requests take their snapshot. Refusals come in two shapes, a refused request or a normal
 * reply whose body carries a failure status, and a route's shape is part of what the app expects
 * of it.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "devserver/account_book.h"
#include "devserver/envelope.h"
#include "devserver/routes/routes.h"
#include "devserver/rtdb/tokens.h"
#include "platform/cipher/cipher.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// A query value or a form field (multipart or URL-encoded).
std::string param(const httplib::Request& req, const std::string& name) {
  // httplib keeps query values and URL-encoded fields in the params and multipart parts in the
  // files, so both are asked; a name present in both is taken from the params. An absent field and
  // an empty one both come back as "", so a handler that must tell them apart asks has_param and
  // has_file itself, as update_profile does.
  if (req.has_param(name)) return req.get_param_value(name);
  if (req.has_file(name)) return req.get_file_value(name).content;
  return {};
}

// The sample account set: accounts, institutes and the one code every OTP check accepts.
struct Accounts {
  // Held by value: the pointers that find, byToken, byUserId and institute return lead into this
  // document and die with it. Handlers that keep such a pointer therefore name their Accounts as a
  // local, and use a temporary only where the answer is a copied value or a test for null.
  Json doc;

  explicit Accounts(const AccountBook& book) : doc(book.snapshot()) {}

  std::string otp() const { return doc.value("otp", ""); }

  // Returns the first match in list order. The default of value() covers a missing field only: one
  // that is present but not text, such as a null e-mail, makes it throw, so the data must leave
  // such a field out or write "".
  const Json* find(const Json& list, const std::string& emailOrPhone) const {
    // A record without an e-mail or phone reads as "" below, so an empty key would match the first
    // such account instead of nobody.
    if (emailOrPhone.empty()) return nullptr;
    for (const auto& account : list)
      if (account.value("email", "") == emailOrPhone || account.value("phone", "") == emailOrPhone) return &account;
    return nullptr;
  }
  // The const operator[] neither adds nor reports a missing key, so "accounts" must be in the
  // document, as must "institutes" and "newAccount" for the look-ups below.
  const Json* find(const std::string& emailOrPhone) const { return find(doc["accounts"], emailOrPhone); }

  const Json* byToken(const std::string& token) const {
    // An account without a token reads as "", which a request without an Authorization header
    // would otherwise match.
    if (token.empty()) return nullptr;
    for (const auto& account : doc["accounts"])
      if (account.value("token", "") == token) return &account;
    return nullptr;
  }

  // Looks at the main accounts only, not at institute members. A null tells update_profile that
  // the id has no record yet and needs a whole one.
  const Json* byUserId(const std::string& userId) const {
    for (const auto& account : doc["accounts"])
      if (account.value("userid", "") == userId) return &account;
    return nullptr;
  }

  // The user id a session token belongs to: a sample account, an institute's member, or an
  // account made by an OTP sign-up.
  std::optional<std::string> userIdOfSession(const std::string& token) const {
    // The sources are tried from the most exact to the least: a stored token of an account, a
    // stored token of an institute member, and only then a token that merely begins with the
    // sign-up prefix. A stored token that happens to begin with that prefix thus still gives its
    // own user.
    if (token.empty()) return std::nullopt;
    if (const Json* account = byToken(token)) return account->value("userid", "");
    for (const auto& institute : doc["institutes"])
      for (const auto& member : institute["accounts"])
        if (member.value("token", "") == token) return member.value("userid", "");
    const Json& fresh = doc["newAccount"];
    const std::string prefix = fresh.value("token", "");
    // Undoes what newAccount did, so a sign-up's session is known without having been stored. If
    // the template held userid "u" and token "t-", the token "t-98765" would give the user id
    // "u98765". An empty prefix would match all tokens, and the bare prefix names no phone, so
    // both are left out.
    if (!prefix.empty() && token.size() > prefix.size() && token.compare(0, prefix.size(), prefix) == 0)
      return fresh.value("userid", "") + token.substr(prefix.size());
    return std::nullopt;
  }

  const Json* institute(const std::string& orgId) const {
    for (const auto& institute : doc["institutes"])
      if (institute.value("org_id", "") == orgId) return &institute;
    return nullptr;
  }

  // A number the back-end has not seen: an account whose sign-up is still to come.
  Json newAccount(const std::string& phone) const {
    // The user id and the token are the template's prefixes with the phone appended;
    // userIdOfSession relies on exactly this form, so the two must change together. Nothing is
    // stored here: the record reaches the book only when update_profile sends it there.
    const Json& t = doc["newAccount"];
    return Json{{"userid", t.value("userid", "") + phone}, {"token", t.value("token", "") + phone}, {"email", ""},
                {"phone", phone}, {"name", t.value("name", "User")}, {"username", phone}, {"is_blank", true},
                {"state", nullptr}, {"app_category", t.value("app_category", "")}, {"is_tester", false},
                {"report_url", nullptr}, {"info_1", nullptr}, {"cd", nullptr}};
  }
};

// An account without the field counts as not blocked.
bool isBlocked(const Json& account) { return account.value("blocked", false); }

// What the app gets to see of an account at sign-in; the profile's own fields come with the profile.
Json publicRecord(const Json& account, const httplib::Request& req) {
  // A copy, so that the erasing and rewriting below leave the snapshot as it was. The token stays
  // in the record, since it is what the app sends back in the Authorization header; erasing a key
  // the account lacks does nothing.
  Json record = account;
  for (const char* hidden : {"password", "blocked", "district", "aadhar_image"}) record.erase(hidden);
  // A sample report lies on this server.
  if (record.contains("report_url") && record["report_url"].is_string()) {
    std::string address = record["report_url"];
    if (const auto at = address.find("HOST"); at != std::string::npos) address.replace(at, 4, req.get_header_value("Host"));
    record["report_url"] = address;
  }
  return record;
}

// The fields read with [] must exist in the account, since the const operator[] has no fallback;
// newAccount writes them all for that reason too. The district and image may be missing and get a
// default. The password is a fixed word, so the stored one does not travel.
Json profileOf(const Json& account) {
  return Json{{"id", account["userid"]},   {"name", account["name"]},         {"email", account["email"]},
              {"phone", account["phone"]}, {"password", "hidden"},            {"username", account["username"]},
              {"photo", ""},               {"state", account["state"]},       {"district", account.value("district", "Central")},
              {"info_1", ""},              {"info_2", ""},                    {"info_3", ""},
              {"info_4", ""},              {"info_5", ""},                    {"refer_credits", "0"},
              {"datetime", "2024-01-15 10:30:00"}, {"aadhar_image", account.value("aadhar_image", Json())}, {"aadhar_status", "0"},
              {"is_blank", false},         {"refer_code", "BF" + account["userid"].get<std::string>()}};
}

// The institute's API is this server under another host name, so a client that follows it is
// seen to have switched; the address travels enciphered as "<cipher>:<vector>".
std::string instituteApiUrl(const httplib::Request& req, const BackendSettings& settings) {
  const std::string host = req.get_header_value("Host");
  const auto colon = host.rfind(':');
  const std::string address = "http://localhost" + (colon == std::string::npos ? "" : host.substr(colon)) + "/api/";
  // The setting holds the vector as base64 text: the cipher needs the decoded bytes, while the
  // reply carries the text as it stands. Base64 has no colon, so the one between the two parts
  // splits them without doubt.
  const std::string iv = platform::base64Decode(settings.cipherIv);
  return platform::base64Encode(platform::aes128CbcEncrypt(settings.cipherKey, iv, address)) + ":" + settings.cipherIv;
}

// The database address keeps the host name of the request, while api_url switches to localhost.
// The name, picture and course types are read without a default, so an institute must have them.
Json instituteRecord(const Json& institute, const httplib::Request& req, const BackendSettings& settings) {
  const std::string host = req.get_header_value("Host");
  return Json{{"name", institute["name"]},
              {"picture", institute["picture"]},
              {"api_url", instituteApiUrl(req, settings)},
              {"availableCoursesType", institute["availableCoursesType"]},
              {"firebase_details", {{"databaseURL", "http://" + host + "/rtdb/lakeside"}}}};
}

void refuseBlocked(httplib::Response& res) { refuse(res, 401, "Your account has been blocked. Please contact the institute."); }

void addSignIn(RouteContext& context) {
  // The handlers capture the book and the settings, not the context, so the context may go after
  // registration, but those two must live as long as the server answers requests.
  AccountBook& book = context.accounts;
  const BackendSettings& settings = context.settings;
  context.server.Post("/api/post/userLogin", [&book](const httplib::Request& req, httplib::Response& res) {
    Accounts accounts(book);
    const Json* account = accounts.find(param(req, "email"));
    // Comes before the password check, so a blocked account gets this answer whatever password was
    // sent.
    if (account && isBlocked(*account)) return refuseBlocked(res);
    // An unknown account and a wrong password share one answer; the null test must come first, as
    // the second half reads the account.
    if (!account || account->value("password", "") != param(req, "password"))
      return refuse(res, 401, "Invalid email or password");
    replyOk(res, publicRecord(*account, req), "Login successful");
  });
  context.server.Post("/api/post/tessivarLogin", [&book, &settings](const httplib::Request& req, httplib::Response& res) {
    Accounts accounts(book);
    const Json* institute = accounts.institute(param(req, "org_id"));
    // Members are sought in the institute's own list, so a main account does not open an
    // institute. An unknown org_id leaves the account null as well and gets the same refusal; an
    // account found here implies an institute, on which the dereference in the reply relies.
    const Json* account = institute ? accounts.find((*institute)["accounts"], param(req, "email")) : nullptr;
    // This back-end refuses an institute sign-in inside a 200 reply.
    if (!account || account->value("password", "") != param(req, "password"))
      return replyJson(res, 200, Json{{"status", 401}, {"message", "Invalid credentials for this institute"}});
    replyJson(res, 200,
              Json{{"status", 200}, {"message", "Login successful"}, {"data", publicRecord(*account, req)},
                   {"app", instituteRecord(*institute, req, settings)}});
  });
  context.server.Get("/api/get/check_user_exist", [&book](const httplib::Request& req, httplib::Response& res) {
    replyOk(res, Accounts(book).find(param(req, "email_or_phone")) != nullptr);
  });
  context.server.Post("/api/post/disableUserAccount", [&book](const httplib::Request& req, httplib::Response& res) {
    // An unknown session is refused inside a 200 reply, as the live back-end does.
    if (!Accounts(book).byToken(req.get_header_value("Authorization")))
      return replyJson(res, 200, Json{{"status", 400}, {"message", "Account not found"}, {"data", nullptr}});
    replyOk(res, nullptr, "Your account has been disabled");
  });
  // A custom token for the realtime database, signed for the identity routes to accept.
  auto identity = std::make_shared<rtdb::IdentitySettings>(rtdb::IdentitySettings::load(context.data));
  // The identity settings were loaded once at registration; the shared pointer, captured by value,
  // keeps them for as long as the handler exists.
  context.server.Get("/api/auth/getFirebaseLoginToken", [&book, identity](const httplib::Request& req, httplib::Response& res) {
    // Asks userIdOfSession and not byToken, so institute members and OTP sign-ups get a database
    // token too.
    const auto userId = Accounts(book).userIdOfSession(req.get_header_value("Authorization"));
    if (!userId) return refuse(res, 401, "Not signed in");
    replyJson(res, 200, Json{{"status", 200}, {"result", rtdb::issueCustomToken(*userId, *identity)}});
  });
  context.server.Get("/api/get/get_client_firebase_details", [&book](const httplib::Request& req, httplib::Response& res) {
    if (param(req, "linked_course_id").empty()) return refuse(res, 400, "Missing linked_course_id");
    // value() hands back a copy, which may be changed and which outlives the temporary Accounts.
    // Both spellings of the database address are then set to this server, replacing those the
    // sample may hold.
    Json details = Accounts(book).doc.value("firebaseDetails", Json::object());
    const std::string database = "http://" + req.get_header_value("Host") + "/rtdb/linked/";
    details["firebaseurl"] = database;
    details["databaseURL"] = database;
    replyJson(res, 200, Json{{"status", 200}, {"msg", "Success"}, {"data", details}, {"message", "Success"}});
  });
}

// The OTP flows: one code (the data's "otp") opens every sample account.
void addOtp(RouteContext& context) {
  AccountBook& book = context.accounts;
  const BackendSettings& settings = context.settings;
  context.server.Get("/api/get/sendotp", [&book](const httplib::Request& req, httplib::Response& res) {
    const std::string phone = param(req, "phone");
    if (phone.empty()) return refuse(res, 400, "Enter a phone number or e-mail");
    Accounts accounts(book);
    // Only a known, blocked account is refused. An unknown number goes on to "OTP sent", because
    // otpverify will make a new account of it; nothing about the request is remembered between the
    // two calls.
    if (const Json* account = accounts.find(phone); account && isBlocked(*account)) return refuseBlocked(res);
    replyOk(res, nullptr, "OTP sent");
  });
  context.server.Get("/api/get/otpverify", [&book, &settings](const httplib::Request& req, httplib::Response& res) {
    Accounts accounts(book);
    const std::string who = param(req, "useremail");
    const Json* account = accounts.find(who);
    if (account && isBlocked(*account)) return refuseBlocked(res);
    if (param(req, "otp") != accounts.otp())
      return replyJson(res, 200, Json{{"status", 400}, {"message", "Invalid OTP"}, {"data", nullptr}});
    const std::string orgId = param(req, "org_id");
    // With an org_id the user must already be a member of that institute: no account is made on
    // this path, and the one found above among the main accounts is not used. Without one, the
    // flow goes on to the plain sign-in or sign-up below.
    if (!orgId.empty()) {
      const Json* institute = accounts.institute(orgId);
      const Json* member = institute ? accounts.find((*institute)["accounts"], who) : nullptr;
      if (!member) return replyJson(res, 200, Json{{"status", 404}, {"message", "No account in this institute"}});
      return replyJson(res, 200,
                       Json{{"status", 200}, {"message", "OTP verified"}, {"data", nullptr},
                            {"user", publicRecord(*member, req)}, {"app", instituteRecord(*institute, req, settings)}});
    }
    // A known account signs in with its own record. An unknown one gets a record with "is_blank"
    // true, which update_profile turns to false once the form is sent.
    const Json user = account ? publicRecord(*account, req) : accounts.newAccount(who);
    replyJson(res, 200, Json{{"status", 200}, {"message", "OTP verified"}, {"data", nullptr}, {"user", user}});
  });
  // The sign-up's form completes the account it names; only that account's session may.
  context.server.Post("/api/post/update_profile", [&book](const httplib::Request& req, httplib::Response& res) {
    for (const char* key : {"userid", "name", "phone"})
      if (param(req, key).empty()) return refuse(res, 400, std::string("Missing ") + key);
    Accounts accounts(book);
    const std::string userId = param(req, "userid");
    // An unknown session gives an empty optional, which is unequal to any string, so this one
    // comparison refuses both a missing session and somebody else's.
    if (accounts.userIdOfSession(req.get_header_value("Authorization")) != userId) return refuse(res, 401, "Not signed in");
    Json account = Json::object();
    // An id without a record gets a whole one, built from the template so that the fields
    // profileOf reads are there. The id is taken out because it goes to the book as the key of the
    // update. For a known account the object holds only the fields set below.
    if (!accounts.byUserId(userId)) {
      account = accounts.newAccount(param(req, "phone"));
      account.erase("userid");
      account["is_blank"] = false;
    }
    account["name"] = param(req, "name");
    // Asks whether the field was sent, not whether it has text: an empty e-mail in the form clears
    // the stored one, while a form without the field leaves it alone.
    for (const char* key : {"email", "state"})
      if (req.has_param(key) || req.has_file(key)) account[key] = param(req, key);
    book.update(userId, account);
    replyOk(res, nullptr, "Profile updated");
  });
  context.server.Post("/api/post/resend_otp_with_call", [](const httplib::Request& req, httplib::Response& res) {
    if (param(req, "mobile").empty()) return refuse(res, 400, "Missing mobile");
    replyJson(res, 200, Json{{"status", 200}, {"msg", "OTP resent by " + param(req, "type")}});
  });
}

void addProfile(RouteContext& context) {
  AccountBook& book = context.accounts;
  context.server.Get("/api/get/get_user_dt", [&book](const httplib::Request& req, httplib::Response& res) {
    Accounts accounts(book);
    // The app gets a list either way: one profile for a known id, an empty list and not a refusal
    // for an unknown one.
    if (const Json* account = accounts.byUserId(param(req, "userid"))) return replyOk(res, Json::array({profileOf(*account)}));
    replyOk(res, Json::array());
  });
  // The edit is kept, so the profile and the next sign-in show it; only the account's own
  // session may make it.
  context.server.Post("/api/post/update_profilev3", [&book](const httplib::Request& req, httplib::Response& res) {
    const std::string userId = param(req, "userid");
    if (userId.empty()) return replyJson(res, 200, Json{{"status", 400}, {"message", "Failed"}, {"data", "Missing user"}});
    Accounts accounts(book);
    // Needs a stored account as well as its session, so a sign-up that has no record yet is
    // refused here even with its own token. The failure travels in the body, with the reason under
    // "data".
    if (!accounts.byUserId(userId) || accounts.userIdOfSession(req.get_header_value("Authorization")) != userId)
      return replyJson(res, 200, Json{{"status", 401}, {"message", "Failed"}, {"data", "Not signed in"}});
    Json changes = Json::object();
    // Unlike in update_profile, an empty value counts as not sent, so these fields can be replaced
    // here but not cleared.
    for (const char* key : {"name", "phone", "district"})
      if (!param(req, key).empty()) changes[key] = param(req, key);
    // The form's name for the image differs from the stored one: "aadhar_image" is the key
    // profileOf reads and publicRecord hides.
    if (!param(req, "aadhar_image_url").empty()) changes["aadhar_image"] = param(req, "aadhar_image_url");
    book.update(userId, changes);
    replyJson(res, 200, Json{{"status", 200}, {"message", "Profile updated"}, {"data", ""}});
  });
  context.server.Get("/api/get/sendotpv2", [](const httplib::Request& req, httplib::Response& res) {
    if (param(req, "phone").empty()) return refuse(res, 400, "Missing phone");
    replyOk(res, nullptr, "OTP sent");
  });
  context.server.Get("/api/get/otpverifywithoutuser", [&book](const httplib::Request& req, httplib::Response& res) {
    if (param(req, "otp") != Accounts(book).otp()) return refuse(res, 400, "Invalid OTP");
    // The status is text in this reply, where the other replies written out here carry a number.
    replyJson(res, 200, Json{{"status", "200"}, {"message", "OTP verified"}});
  });
}

void addPasswordReset(RouteContext& context) {
  AccountBook& book = context.accounts;
  // Plain and institute variants share their answers; the institute's check wants its org_id.
  auto checkAccount = [&book](bool institute) {
    // The flag is captured by value, because the parameter is gone by the time a request arrives;
    // the book is the context's own and stays.
    return [&book, institute](const httplib::Request& req, httplib::Response& res) {
      Accounts accounts(book);
      // An unknown institute leaves both pointers null and ends in the same 404 body as an unknown
      // e-mail.
      const Json* inst = institute ? accounts.institute(param(req, "org_id")) : nullptr;
      const Json* account = institute ? (inst ? accounts.find((*inst)["accounts"], param(req, "useremail")) : nullptr)
                                      : accounts.find(param(req, "useremail"));
      if (!account) return replyJson(res, 200, Json{{"status", 404}, {"message", "No account with this e-mail"}});
      replyOk(res, nullptr, "Reset code sent");
    };
  };
  context.server.Get("/api/get/checkemailforresetpassword", checkAccount(false));
  context.server.Get("/api/get/checkemailforresetpasswordcoaching", checkAccount(true));
  context.server.Get("/api/get/otpverifycoaching", [&book](const httplib::Request& req, httplib::Response& res) {
    // A wrong code is answered with 203 and a failure body.
    if (param(req, "otp") != Accounts(book).otp())
      return replyJson(res, 203, Json{{"status", 400}, {"message", "Invalid OTP"}});
    replyOk(res, nullptr, "OTP verified");
  });
  auto change = [&book](const httplib::Request& req, httplib::Response& res) {
    if (param(req, "otp") != Accounts(book).otp()) return refuse(res, 400, "Invalid OTP");
    // The size counts bytes, so "abc12" with five is refused and "abc123" with six passes. The
    // code is checked first, so a wrong code is reported even when the password is short too.
    if (param(req, "newpassword").size() < 6) return refuse(res, 400, "The password is too short");
    replyOk(res, nullptr, "Password changed");
  };
  context.server.Post("/api/post/changepasswordwithotpv3", change);
  context.server.Post("/api/post/changepasswordwithotpv3coaching", change);
}

}  // namespace

// The four groups share no path, so their order does not matter.
void addAuthRoutes(RouteContext& context) {
  addSignIn(context);
  addOtp(context);
  addProfile(context);
  addPasswordReset(context);
}

// Takes a new snapshot on each call and returns a copied id, so the caller need keep nothing
// alive. Gives none for an empty or unknown token.
std::optional<std::string> sessionUserId(const AccountBook& book, const std::string& token) {
  return Accounts(book).userIdOfSession(token);
}

}  // namespace devserver

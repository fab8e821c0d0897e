#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "app/models/json_read.h"
#include "engine/core/worker_pool.h"
#include "platform/http/http_response.h"

namespace app {

// The decoded reply: the client's decoding when the server marked it JSON, else the body read as
// JSON (document hosts often serve JSON as plain text). Null when it is not JSON at all.
models::Json replyJson(const platform::HttpResponse& reply);

// The same value without a copy: the client's decoding itself when there is one.
std::shared_ptr<const models::Json> sharedReplyJson(const platform::HttpResponse& reply);

// What `build` (a function of const models::Json&) makes of a large reply, made on a worker: the
// decoded value is read where it lies and freed there with the reply, and only the result comes
// back to the UI thread, in one move. `build` runs on another thread: it may read only the reply.
template <class Build>
auto buildFromReply(platform::HttpResponse reply, Build build)
    -> engine::Future<std::decay_t<std::invoke_result_t<Build&, const models::Json&>>> {
  return engine::runOnWorker([reply = std::move(reply), build = std::move(build)]() mutable {
    auto json = sharedReplyJson(reply);
    reply = {};  // the body and the client's reference go first, so the value dies below
    return build(*json);
  });
}

// The decoded reply taken over (see replyJson): moved out of the reply when nothing else shares
// it, so records built from it may keep its parts without copies.
models::Json takeReplyJson(platform::HttpResponse&& reply);

// As buildFromReply, `build` (a function of models::Json&&) taking the decoded value over.
template <class Build>
auto buildFromOwnedReply(platform::HttpResponse reply, Build build)
    -> engine::Future<std::decay_t<std::invoke_result_t<Build&, models::Json&&>>> {
  return engine::runOnWorker([reply = std::move(reply), build = std::move(build)]() mutable {
    return build(takeReplyJson(std::move(reply)));
  });
}

}  // namespace app

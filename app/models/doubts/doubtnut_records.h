#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// The records of the outside doubt-answering service, strict like the doubt records: a required
// key missing, null or of another kind fails the whole reply.

// One question the service matched to the photographed one.
struct MatchedQuestion {
  std::string questionId, ocrText, subject, chapter, resourceType;

  static MatchedQuestion fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const MatchedQuestion&) const = default;
};

// The question read from the photo and its matches; absent or null matches give none.
struct DoubtnutQuestionData {
  std::string questionId, ocrText, questionImage;
  std::optional<std::vector<MatchedQuestion>> matchedQuestions;

  static DoubtnutQuestionData fromJson(const Json& map);
  Json toJson() const;  // no matches are written as an empty list
  bool operator==(const DoubtnutQuestionData&) const = default;
};

// The reply of "post/doubtnut_ask".
struct DoubtnutAskResponse {
  std::int64_t status = 0;
  std::string message;
  DoubtnutQuestionData data;

  static DoubtnutAskResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const DoubtnutAskResponse&) const = default;
};

// The video answer to one matched question.
struct AnswerVideoDetails {
  std::string viewId, questionId, ocrText;
  std::int64_t isAnswered = 0, isTextAnswered = 0;
  std::string subject, chapter, className, videoLanguage;
  std::int64_t answerId = 0;
  std::string answerVideo, videoUrlPrefix, textSolution;

  static AnswerVideoDetails fromJson(const Json& map);
  Json toJson() const;
  // The playable address: the prefix and the video joined as they are.
  std::string videoAddress() const { return videoUrlPrefix + answerVideo; }
  bool operator==(const AnswerVideoDetails&) const = default;
};

// The reply of "post/doubtnut_view_answer".
struct ViewAnswerResponse {
  std::int64_t status = 0;
  std::string message;
  AnswerVideoDetails data;

  static ViewAnswerResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const ViewAnswerResponse&) const = default;
};

}  // namespace app::models

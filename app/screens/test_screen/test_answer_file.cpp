#include "app/screens/test_screen/test_answer_file.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/blocs/test_paper/test_paper_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/bucket_file_upload_helper.h"
#include "app/helpers/test_helper.h"
#include "app/models/json.h"
#include "engine/core/worker_pool.h"

namespace app {

models::Json answerFileJson(const models::TestAnswerPaper& paper, const std::string& partialMarking) {
  TestHelper helper;
  helper.prepareTestData(partialMarking, paper, TestPaperBloc::globalQuestionsList, TestPaperBloc::globalQuestionsListTranslated);
  models::Json file = paper.toJson();
  file["test_sections_overview"] = helper.overview.sectionsJson();
  file["version"] = "2";
  return file;
}

std::string answerFilePrefix(const models::TestAnswerPaper& paper, const std::string& millis) {
  return FlavorConfig::instance().alias + "/" + paper.testSeriesId + "/" + paper.id + "/" + millis + "/";
}

engine::Future<std::string> createAndUploadJsonFile(engine::BuildContext& context, models::TestAnswerPaper paper,
                                                    std::string partialMarking) {
  const auto millis = std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count());
  const std::filesystem::path file = std::filesystem::temp_directory_path() / (millis + ".json");
  std::string text = models::encodeJson(answerFileJson(paper, partialMarking));
  // Kept in the temporary folder after the upload.
  auto writing = engine::runOnWorker([file, text = std::move(text)] {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error("Could not write " + file.string());
  });
  co_await std::move(writing);
  UploadOptions options{.filePathPrefix = answerFilePrefix(paper, millis)};
  auto uploading = BucketFileUploadHelper::uploadFile(context, file, Mime::json, std::move(options));
  co_return co_await std::move(uploading);
}

}  // namespace app

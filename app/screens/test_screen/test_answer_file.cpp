/*
 * Puts a paper and its section overview into one JSON text and uploads it to a folder path built
 * from the flavor alias, the series, the paper and a stamp.
 */
#include "app/screens/test_screen/test_answer_file.h"

#include "app/blocs/test_paper/test_paper_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/answer_file_upload.h"
#include "app/helpers/test_helper.h"
#include "app/models/json.h"

namespace app {

models::Json answerFileJson(const models::TestAnswerPaper& paper, const std::string& partialMarking) {
  TestHelper helper;
  // This must run first: it fills the overview that sectionsJson() reads below.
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
  // Taken once, so that the stamp in the folder path and the one given to the upload are the same.
  const std::string millis = answerFileStamp();
  std::string text = models::encodeJson(answerFileJson(paper, partialMarking));
  return uploadJsonAnswerFile(context, std::move(text), millis, answerFilePrefix(paper, millis));
}

}  // namespace app

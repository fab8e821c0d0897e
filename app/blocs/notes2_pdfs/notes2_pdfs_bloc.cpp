/*
 * Loads PDFs page by page, gathering them in held_ and emitting the whole list each time.
 */
#include "app/blocs/notes2_pdfs/notes2_pdfs_bloc.h"

#include "app/models/json.h"

namespace app {

using engine::Emitter;
using engine::Future;

Notes2PdfsBloc::Notes2PdfsBloc(NetworkHelper network) : Bloc(Notes2PdfsInitial{}), network_(std::move(network)) {
  on<LoadPdfsListByCategory>([this](LoadPdfsListByCategory event, Emitter<Notes2PdfsState>& emit) {
    return _loadPage(std::move(event), emit);
  });
}

Future<void> Notes2PdfsBloc::_loadPage(LoadPdfsListByCategory event, Emitter<Notes2PdfsState>& emit) {
  const bool furtherPage = event.start != "0";
  if (furtherPage) {
    // A further page belongs to the list being shown, or to nothing.
    if (event.category != category_) co_return;
    emit(Notes2PdfsByCategoryLoaded{category_, held_, true, true});
  } else {
    // Replies still on their way now carry an older number. If category A was asked as 1 and B
    // then opens as 2, A's reply finds 1 != 2 and is dropped.
    ++generation_;
    category_ = event.category;
    held_.clear();
    emit(Notes2PdfsByCategoryLoading{category_});
  }
  const std::uint64_t asked = generation_;
  const std::string category = category_;
  // Ends a further page that came back empty or failed: the list stays, and both flags go false.
  auto keepList = [&] { emit(Notes2PdfsByCategoryLoaded{category, held_, false, false}); };
  try {
    models::Json query = {{"start", event.start}, {"category", event.category}};
    auto page = co_await network_.getNotes2PdfsByCategory(std::move(query));
    if (asked != generation_) co_return;
    if (!page || page->empty()) {
      if (furtherPage) keepList();
      else emit(Notes2PdfsByCategoryNoData{category});
      co_return;
    }
    // 20 PDFs suggest another page and 19 do not. With exactly 40 in all, a third request returns
    // empty and ends the list.
    const bool more = page->size() >= pageSize;
    held_.insert(held_.end(), std::make_move_iterator(page->begin()), std::make_move_iterator(page->end()));
    emit(Notes2PdfsByCategoryLoaded{category, held_, more, false});
  } catch (...) {
    // A late failure must not replace the newer list.
    if (asked != generation_) co_return;
    if (furtherPage) keepList();
    else emit(Notes2PdfsByCategoryError{category});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::Notes2PdfsEvent, app::Notes2PdfsState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::Notes2PdfsBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::Notes2PdfsBloc);

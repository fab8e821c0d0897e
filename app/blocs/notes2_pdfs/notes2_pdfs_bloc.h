#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "app/api/network_helper.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct LoadPdfsListByCategory {
  std::string start;  // "0": the first page; else the number of PDFs held
  std::string category;
  bool operator==(const LoadPdfsListByCategory&) const = default;
};
using Notes2PdfsEvent = std::variant<LoadPdfsListByCategory>;

// Every state but the first names its category, so a screen shows only its own.
struct Notes2PdfsInitial {
  bool operator==(const Notes2PdfsInitial&) const = default;
};
struct Notes2PdfsByCategoryLoading {
  std::string category;
  bool operator==(const Notes2PdfsByCategoryLoading&) const = default;
};
struct Notes2PdfsByCategoryLoaded {
  std::string category;
  std::vector<models::Notes2Pdfdata> list;  // every page held so far
  bool more = false;         // a further page may follow
  bool loadingMore = false;  // a further page is being fetched
  bool operator==(const Notes2PdfsByCategoryLoaded&) const = default;
};
struct Notes2PdfsByCategoryNoData {
  std::string category;
  std::string message = "No Notes Available";
  bool operator==(const Notes2PdfsByCategoryNoData&) const = default;
};
struct Notes2PdfsByCategoryError {
  std::string category;
  bool operator==(const Notes2PdfsByCategoryError&) const = default;
};
using Notes2PdfsState = std::variant<Notes2PdfsInitial, Notes2PdfsByCategoryLoading, Notes2PdfsByCategoryLoaded,
                                     Notes2PdfsByCategoryNoData, Notes2PdfsByCategoryError>;

// The app-wide bloc of one category's notes PDFs, page by page of the server's 20. A first
// page starts a new list; a reply to a request made before the latest first page (another
// category, or the same one opened again) is dropped, so no stale page is ever appended.
class Notes2PdfsBloc : public engine::Bloc<Notes2PdfsEvent, Notes2PdfsState> {
 public:
  static constexpr std::size_t pageSize = 20;

  explicit Notes2PdfsBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadPage(LoadPdfsListByCategory event, engine::Emitter<Notes2PdfsState>& emit);

  NetworkHelper network_;
  std::vector<models::Notes2Pdfdata> held_;
  std::string category_;
  std::uint64_t generation_ = 0;  // counts first pages
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::Notes2PdfsEvent, app::Notes2PdfsState);
ENGINE_BLOC_PROVIDER_EXTERN(app::Notes2PdfsBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::Notes2PdfsBloc);

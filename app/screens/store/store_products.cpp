/*
 * Requests the store's products once per state object and shows a failure text, a loading view, an
 * empty notice or the list of cards. load() sets exactly one of products_ and failure_ in a single
 * setState, and build chooses the body from those two fields alone.
 */
#include "app/screens/store/store_products.h"

#include "app/api/network_helper.h"
#include "app/helpers/error_text.h"
#include "app/models/buying/store_data.h"
#include "app/models/json.h"
#include "app/screens/store/store_card.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

class StoreProductsState final : public State<StoreProducts> {
 public:
  // Detached because initState cannot await; load() turns a failed request into text itself.
  void initState() override { load().detach(); }

  ViewRef build(BuildContext&) override {
    ViewRef body;
    // The failure is tested first: products_ is unset after a failed load too, so the other order
    // would keep showing the loading view.
    if (failure_)
      body = Center(Text(*failure_, {.textAlign = TextAlign::center}));
    else if (!products_)
      body = std::make_shared<Loading>();
    else if (products_->empty())
      body = std::make_shared<NoData>();
    else
      body = ListView::builder(
          static_cast<int>(products_->size()),
          [products = *products_](BuildContext&, int index) -> ViewRef {
            return std::make_shared<StoreCard>(products[static_cast<std::size_t>(index)]);
          },
          {.key = ValueKey<std::string>("store-products")});
    return CustomScaffold({.body = body, .showAppBar = view().showAppBar, .backgroundColor = Colors::white, .title = view().title});
  }

 private:
  Future<void> load() {
    std::optional<std::vector<models::StoreData>> products;
    std::optional<std::string> failure;
    try {
      auto reply = co_await NetworkHelper().getStore(models::Json::object());
      products = std::move(reply.data);
    } catch (...) {
      failure = errorText(std::current_exception());
    }
    // The page may have closed during the request, and a state that is no longer mounted must not
    // be updated.
    if (!mounted()) co_return;
    setState([&] {
      products_ = std::move(products);
      failure_ = std::move(failure);
    });
  }

  std::optional<std::vector<models::StoreData>> products_;
  std::optional<std::string> failure_;
};

}  // namespace

std::unique_ptr<StateBase> StoreProducts::createState() const { return std::make_unique<StoreProductsState>(); }

}  // namespace app

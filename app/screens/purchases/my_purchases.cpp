/*
 * Shows the student's purchases by following PurchasesBloc. The state asks for a load once, after
 * the first frame, and the builder then turns each bloc state into an error text, an empty notice,
 * a scrolling list of cards or a loader.
 */
#include "app/screens/purchases/my_purchases.h"

#include "app/blocs/purchases/purchases_bloc.h"
#include "app/screens/purchases/purchases_card.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

class MyPurchasesState final : public State<MyPurchases> {
 public:
  void initState() override {
    addPostFrameCallback([this] {
      // The page may already be gone when the frame ends, so the context is read only while the
      // state is mounted.
      if (mounted()) context().read<PurchasesBloc>().add(LoadPurchases{});
    });
  }

  ViewRef build(BuildContext&) override {
    ViewRef body = BlocBuilder<PurchasesBloc>([](BuildContext&, const PurchasesState& state) -> ViewRef {
      if (const auto* failed = std::get_if<PurchasesError>(&state)) return Center(Text(failed->message, {.textAlign = TextAlign::center}));
      if (std::holds_alternative<PurchasesNoData>(state)) return NoData({.message = "No data"});
      if (const auto* loaded = std::get_if<PurchasesLoaded>(&state)) {
        Views cards;
        for (const auto& purchase : loaded->purchases) cards.push_back(std::make_shared<PurchasesCard>(purchase));
        return SingleChildScrollView(Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                             .mainAxisSize = MainAxisSize::min,
                                             .children = std::move(cards)}),
                                     {.key = ValueKey<std::string>("purchases-list")});
      }
      // Any state not matched above shows the loader, which covers the time before the first
      // result arrives.
      return Loading();
    });
    return CustomScaffold({.body = body, .backgroundColor = Colors::white, .title = "Purchases"});
  }
};

}  // namespace

std::unique_ptr<StateBase> MyPurchases::createState() const { return std::make_unique<MyPurchasesState>(); }

}  // namespace app

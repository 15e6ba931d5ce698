// Who is told that this program changed a claim's standing (ended it, freed its objects, turned it
// 不明), and whether an outside act is being driven right now. Screens that list claims or the
// rows they hold read them again from it; the data layer only tells, on the writer's thread, and
// never waits for a screen.
#pragma once
#include <functional>

namespace data::claims {

// The program's listener (one); an empty one tells nobody.
void SetClaimsChangedListener(std::function<void()> listener);
// Tells the listener, if any.
void TellClaimsChanged();

// While one lives an act is under way (claim, send, answer, use): the lists are not read again
// meanwhile, since the act's own screen is between two of its steps.
class ActUnderWay {
public:
    ActUnderWay();
    ~ActUnderWay();
    ActUnderWay(const ActUnderWay&) = delete;
    ActUnderWay& operator=(const ActUnderWay&) = delete;
};
bool ActsUnderWay();

} // namespace data::claims

#pragma once
// What StatsText and StatsRichText share: a label on the same object that shows a composite
// format applied to the current values of integer statistics and keeps itself up to date.
//
// Text = the format (the localised text of mlsId when formatWithMls is on, else `format`)
// with {i} = the i-th value: the statistics of statsTypes in order (0 for one that is not
// configured), then 0 for each entry of customStatsTypes. At initialisation (one frame after
// creation, in a live scene) the component finds its label, follows the change streams of
// all its statistics for its lifetime and rebuilds the whole text whenever one of them
// changes. A format that needs a value it does not have is logged (error, naming the object,
// the format and the number of values) and the label keeps its text.
#include <cstdint>
#include <string>
#include <vector>

#include "base/BehaviourInit.h"
#include "messages/EventTypes.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Object.h"
#include "localisation/IMLSProvider.h"
#include "localisation/MLSID.h"
#include "stats/StatsType.h"

namespace tx {

class Text;

class StatsTextBase : public BehaviourInit, public IMLSProvider {
public:
    bool formatWithMls = false;
    std::string format = "{0}";
    MLSID mlsId;
    std::vector<StatsType> statsTypes;
    std::vector<CustomStatsType> customStatsTypes;

    // Sets the label to the text built from the current values (nothing before the label is found).
    void UpdateText() override;
    // The text the current values give; throws FormatError when the format does not fit them.
    std::string BuildText() const;

    template <class T>
    static void ReflectFields(TypeInfo<T>& t) {
        t.Field("formatWithMls", &T::formatWithMls)
            .Field("format", &T::format)
            .Field("mlsId", &T::mlsId)
            .Field("statsTypes", &T::statsTypes)
            .Field("customStatsTypes", &T::customStatsTypes);
    }

protected:
    StatsTextBase();
    void Initialize() override;
    // The label this display writes to, on the same object; null when there is none.
    virtual Text* FindLabel() const = 0;
    virtual const char* DisplayName() const = 0;

private:
    Ref<Text> text_;
    bool reportedFormatError_ = false;
};

}  // namespace tx

#pragma once
// A ride-point rule in the words of a commuter: one sentence of what the rule pays back and
// when, and where the rule comes from.

#include <QString>

#include "storage/ride_point_presets.h"
#include "storage/routes.h"

namespace velmo::ui {

// Returns: the rule of `route` (shape, rebate, bands, points) in one sentence, as
// 「10回目は運賃1回分、11回目から10%を還元。毎回0.5%のポイント」.
QString RidePointRuleSentence(const storage::RouteRecord& route);

// Returns: the preset's source and the date it holds from, as one line of text.
QString RidePointSourceText(const storage::RidePointPreset& preset);

}  // namespace velmo::ui

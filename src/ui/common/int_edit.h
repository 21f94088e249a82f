#pragma once
// The text-to-integer rule of edit fields, on QString.

#include <QString>
#include <cstdint>
#include <optional>

namespace velmo::ui {

std::optional<std::int32_t> TextToInt(const QString& text);

}  // namespace velmo::ui

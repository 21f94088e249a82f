#include "ui/common/int_edit.h"

#include "storage/int_text.h"

namespace velmo::ui {

std::optional<std::int32_t> TextToInt(const QString& text)
{
    return storage::ParseInt32(text.toStdString());
}

}  // namespace velmo::ui

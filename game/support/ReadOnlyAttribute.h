#pragma once
// Field marker: a serialised field shown read-only in the editor (still stored and loaded).
//   t.Field("name", &PoolData::name, Velmar::ReadOnlyAttribute);
#include "host/content/Registry.h"

namespace Velmar {
inline constexpr unsigned ReadOnlyAttribute = host::FieldReadOnly;
}

#pragma once
// The oldest database schema (DBVER) this program works with.

namespace wx::core {

inline constexpr int kRequiredSchemaVersion = 66;

// Whether the schema read after connecting (-1 without a connection) is new enough.
inline bool IsSchemaSupported(int schemaVersion)
{
    return schemaVersion >= kRequiredSchemaVersion;
}

} // namespace wx::core

#pragma once
// The making-of record as bytes, for the file a stored design keeps it in (DesignFiles).
//
//   "LQMK" u32 version, u32 record count, records (each: u32 step count, steps),
//   5 x i32 nail record (-1: none), u32 hand step count, hand steps; zlib-compressed whole.
// A record shared by nails (a copy) or held by a copy step is written once; a copy step
// names an earlier record. Pictures are numbers into a table kept beside the file (1 and up;
// 0: none), which DesignFiles writes as catalogue keys.
//
// Rules:
// - Decode checks every count, number and length against the bytes it has: damaged or
//   foreign bytes give std::nullopt and the reason, never a crash or a huge allocation.
// - A picture the table no longer has (gone from the catalogue) makes the record damaged:
//   a replay without it would not give the design.
// - Plain work on values: may run on any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "design/MakingOfRecord.h"

namespace lacquerly {

class MakingOfRecordFile {
public:
    static constexpr std::uint32_t kVersion = 1;

    // The record's bytes; `pictures` gets the table of the pictures it names, in order.
    static std::vector<std::uint8_t> Encode(const MakingOfRecord& record, std::vector<platform::SpritePtr>& pictures);
    // The record of `bytes`, its pictures from `pictures`; std::nullopt, with `why`, when damaged.
    static std::optional<MakingOfRecord> Decode(const std::vector<std::uint8_t>& bytes,
                                                const std::vector<platform::SpritePtr>& pictures, std::string& why);
};

}  // namespace lacquerly

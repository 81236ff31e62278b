#pragma once
// Which kinds of polish a nail's kept paint was made with, beyond plain colours: the
// canvas alone cannot tell a glitter from a pattern of the same colours, and a client who
// asks for glitter wants to see it named.
namespace lacquerly {

struct NailFinish {
    bool glitter = false;
    bool pattern = false;

    bool operator==(const NailFinish&) const = default;
};

}  // namespace lacquerly

// The name of a copy made next to its source.
#include "fileops/copy_move_rules.h"

std::wstring copyNameFor(const std::wstring& target)
{
    return target + L".copy";
}

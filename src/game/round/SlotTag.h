#pragma once

// A question button's tag: the decimal digits of its row followed by those of its column, so
// slot (3, 7) is 37 and slot (12, 4) is 124. The tag cannot tell a tenth column apart (slot
// (1, 10) gives 110), which is why the button also keeps its slot.
int slotTag(int row, int column);

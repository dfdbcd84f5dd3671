#pragma once

// Puts the board into its start position: every cell free, each team's 2 x 2 corner block.
void InitPole();

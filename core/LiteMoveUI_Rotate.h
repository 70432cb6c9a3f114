#pragma once
// Spins a user-interface rect by a fixed angle every frame, optionally reversing now and then.
#include "core/LiteRotator.h"

class LiteMoveUI_Rotate : public LiteRotator {};

#pragma once

// ByteBuffer ReadInt and WriteInt called from Lua against a raw lua_CFunction call.
void BenchLuaCalls();

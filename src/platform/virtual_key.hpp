#pragma once
// Keys as the hotkey settings name them: Windows virtual-key codes, whatever the platform.
class QKeyEvent;

// The virtual-key code of the pressed key; the keypad's digits and its "-", "." and "/" give the
// codes of the main keyboard's keys. 0 for a key that has no code.
int virtualKeyCode(const QKeyEvent& event);

@echo off
rem SPDX-FileCopyrightText: 2026 the number-entry authors
rem SPDX-License-Identifier: MIT
rem Runs number-entry in this console window, then keeps the window open
rem until a key is pressed, so that its last line can be read: for a start
rem by double-click or from the Start menu. number-entry itself is unchanged.
"%~dp0number-entry.exe"
echo.
pause

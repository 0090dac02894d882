#pragma once
// The 実験記録 window.

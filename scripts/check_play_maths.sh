#!/usr/bin/env bash
# Lists every call of a C library transcendental (sin, atan2, exp, pow...) or
# of a glm helper built on one (angleAxis, slerp, rotate...) in the code that
# decides play, and fails when there is one. Their last bit differs between C
# libraries, so the desktop and the page would play different games: use
# rt::det (platform/runtime/DetMath.h) and rt::AngleAxis/Slerp/Rotate instead.
# Pictures, sound and drawing may use the C library: they decide nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

play=(core board battle ui app art platform)
# Drawing, sound and the window only; a file here must not feed a mesh, a
# collider, a position or a timing of play.
drawing='^(platform/render|platform/audio|app/Window|art/(Painter|Clips|Intro|WheelSprites|SpriteDrawings|AppIcon))'
libm='(^|[^:.>[:alnum:]_]|std::)(sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|exp|exp2|expm1|log|log2|log10|log1p|pow|cbrt|hypot)f?[[:space:]]*\('
glm='glm::(sin|cos|tan|asin|acos|atan|exp|exp2|log|log2|pow|angleAxis|slerp|rotate|eulerAngles|angle|axis|perspective|orientedAngle|yaw|pitch|roll)[[:space:]]*[(<]'

found="$(grep -rnE --include='*.cpp' --include='*.h' "$libm|$glm" "${play[@]}" |
  grep -vE "^platform/runtime/DetMath.h:" | grep -vE "$drawing" | grep -vE ':[0-9]+:[[:space:]]*//' || true)"
if [ -n "$found" ]; then
  echo "C library maths where it decides play (use rt::det, see platform/runtime/DetMath.h):"
  echo "$found"
  exit 1
fi
echo "play maths: the game's own everywhere"

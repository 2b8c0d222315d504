#!/usr/bin/env bash
# The layers include only downward: no Qt below the platform, nothing of the
# application in the workspace or the dialogs, nothing of either further down.
#   layers_test.sh <source folder>
set -u
cd "$1/src" || exit 1
status=0
forbid() {  # forbid <what> <include pattern> <folders...>
  local what=$1 pattern=$2
  shift 2
  local hits
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*$pattern" "$@" 2>/dev/null)
  if [ -n "$hits" ]; then
    echo "$what:"
    echo "$hits"
    status=1
  fi
}
forbid "Qt in a layer without Qt" '<Q' base content workspace/engine platform/os
forbid "the application in the workspace or below" '"app/' workspace dialogs controls platform base content
forbid "the workspace or the dialogs below them" '"(workspace|dialogs)/' controls platform base content
forbid "the controls below them" '"controls/' platform base content
forbid "the platform's Qt part below it" '"platform/[A-Za-z]+\.h"' base content workspace/engine
[ $status -eq 0 ] && echo "passed"
exit $status

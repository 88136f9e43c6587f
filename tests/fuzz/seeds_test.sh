#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset, into build/fuzz) and runs each once over every
# seed and every kept find of its corpus, so that neither the build nor a fixed find can come
# back unnoticed. Run from the source folder.
set -euo pipefail
source scripts/deps.sh
command -v clang++ >/dev/null || { echo "FAIL: clang++ is missing (install ${FUZZ_PACKAGES[*]}; ./test does)" >&2; exit 1; }
build_fuzz

# target: the folders of its seeds and finds (as fuzz/README.md lists them)
declare -A corpora=(
  [save_reader_fuzz]="tests/data/save tests/data/save/crashers"
  [save_json_fuzz]="tests/data/save tests/data/save/json-crashers"
  [input_script_fuzz]="fuzz/seeds/input_script tests/data/scripts/crashers"
  [replay_reader_fuzz]="fuzz/seeds/replay_reader tests/data/replay/crashers"
  [stage_file_fuzz]="content/stages tests/data/stages/crashers"
)
status=0
for target in "${!corpora[@]}"; do
  for folder in ${corpora[$target]}; do
    echo "== $target over $folder"
    build/fuzz/fuzz/"$target" -runs=0 "$folder" 2>&1 | tail -n 2 || { echo "FAIL: $target over $folder" >&2; status=1; }
  done
done
exit $status

#!/bin/sh
# sdk_check_run.sh SERVE CURBSIDE FIXTURES WORK: serves FIXTURES' answers, runs the SDK
# check against it (green and red rows), then again with the server stopped
# (the Firebase row and "list not downloaded" in red, the spinner gone).
set -u
serve=$1 bin=$2 fixtures=$3 work=$4
rm -rf "$work" && mkdir -p "$work/d1" "$work/d2"
# The served tree: the lookup answer as it is, the list under the storage's own object name.
www="$work/www"
list_dir="$www/b/o/public/zorvan-sdk-inspector"
mkdir -p "$list_dir" && cp -R "$fixtures/public" "$www/" && cp "$fixtures/required_libs.json" "$list_dir/3rdparty_required_libs_v2.json"
"$serve" "$www" > "$work/port" &
pid=$!
i=0
while [ ! -s "$work/port" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i+1)); done
port=$(head -1 "$work/port")
[ -n "$port" ] || { echo "no port from curbside-serve"; kill $pid; exit 1; }
cat > "$work/services.json" <<JSON
{"firebase": {"project_id": "curbside-test"},
 "sdk_inspector_lookup_host": "http://127.0.0.1:$port",
 "sdk_inspector_storage_prefix": "http://127.0.0.1:$port/b/o/"}
JSON
run() {
  "$bin" --headless --scene SdkTest --data-dir "$1" --services "$work/services.json" --time-url http://127.0.0.1:9/ \
         --press SdkTest/Tabs/BtnTools --press SdkTest/Tools/BtnSdkInspector --frames 300 --screenshot "$1/sdk_check.png" > "$1/out" 2>&1
}
run "$work/d1"; rc=$?
kill $pid; wait $pid 2>/dev/null
fail() { echo "$1"; cat "$2/out" | grep -i ZorvanSdkInspector; exit 1; }
[ $rc -eq 0 ] || fail "exit $rc" "$work/d1"
grep -q "createItem Firebase Google Service" "$work/d1/out" || fail "no Firebase row" "$work/d1"
grep -q "createItem Host player , 2 , 1" "$work/d1/out" || fail "no indented dependency row" "$work/d1"
grep -q "createItem AppLovin MAX" "$work/d1/out" || fail "no library row" "$work/d1"
grep -q "GetFirebaseOptions projectId : curbside-test" "$work/d1/out" || fail "no project id" "$work/d1"
run "$work/d2"; rc=$?
[ $rc -eq 0 ] || fail "exit $rc without a server" "$work/d2"
grep -q "createItem Required libraries: list not downloaded" "$work/d2/out" || fail "no download failure row" "$work/d2"
echo ok

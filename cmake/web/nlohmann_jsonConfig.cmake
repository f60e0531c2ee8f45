# The browser build defines nlohmann_json::nlohmann_json itself (cmake/Web.cmake); this only tells
# find_package that it is there.
set(nlohmann_json_FOUND TRUE)

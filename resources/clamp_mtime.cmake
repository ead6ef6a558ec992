# cmake -DFILE=<path> -P clamp_mtime.cmake: a file newer than SOURCE_DATE_EPOCH
# takes that time, so that what records its time (the help collection records
# its help file's) is the same in every build of one source.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  file(TIMESTAMP "${FILE}" modified "%s" UTC)
  if(modified GREATER "$ENV{SOURCE_DATE_EPOCH}")
    execute_process(COMMAND touch --no-create "--date=@$ENV{SOURCE_DATE_EPOCH}" "${FILE}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()
